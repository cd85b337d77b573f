#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/TestSounds.h"

namespace audio_test {

constexpr float kFrame = 1.0f / 30.0f;  // seconds

// A headless system with clips of known length on disk.
class HeadlessAudio : public ::testing::Test {
 protected:
  engine::AudioSystemDef Def() const {
    engine::AudioSystemDef def;
    def.backend = engine::AudioBackendKind::Headless;
    return def;
  }
  std::string Clip(const std::string& name, double seconds) {
    return dir_.Write(name, MakeWav({seconds, 8000, 1, 16}));
  }
  // Whole frames only, as the game would advance it.
  void Advance(engine::AudioSystem& audio, float seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) audio.Update(kFrame);
  }

  TempDir dir_;
};

}  // namespace audio_test
