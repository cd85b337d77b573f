#pragma once
// A fresh game world for the audio, scene and UI tests: the shipped assets,
// a folder of short silent sounds under every name the tables use, a fresh
// save folder, headless audio and every component type the documents name.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/UiComponents.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundDefine.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/GameComponents.h"
#include "game/stage/StageLoader.h"
#include "game/ui/kit/UILock.h"
#include "tests/TestTempDir.h"

namespace pomra::testing {

namespace fs = std::filesystem;

// 16-bit mono PCM silence at 8 kHz.
inline void WriteSilentWav(const fs::path& file, double seconds) {
  fs::create_directories(file.parent_path());
  const uint32_t rate = 8000;
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t dataBytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  std::string silence(dataBytes, '\0');
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

inline constexpr double kEffectSeconds = 0.5;
inline constexpr double kMusicSeconds = 2.0;

class GameUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::Reset();
    engine::Time::set_timeScale(1.0f);
    UILock::UnLockForce();
    AudioManager::SetBackend(engine::AudioBackendKind::Headless);
    RegisterTypes();

    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    _folder = pomra::testing::TestTempPath("pomra_game2_" + test);
    fs::remove_all(_folder);
    if (WithSounds()) {
      for (const auto& [type, data] : SoundDefine::SE_DATA_DIC())
        WriteSilentWav(_folder / "res" / SoundDefine::SE_ROOT / (data.SeName + ".wav"), kEffectSeconds);
      for (const auto& [type, data] : SoundDefine::BGM_DATA_DIC())
        WriteSilentWav(_folder / "res" / SoundDefine::BGM_ROOT / (data.BgmName + ".wav"), kMusicSeconds);
    }
    fs::create_directories(_folder / "res");
    const char* assets = std::getenv("POMRA_ASSETS");
    // The generated models the scenes show (and generated sounds, so only
    // where the test wants sounds at all).
    const char* build = std::getenv("POMRA_BUILD");
    std::vector<std::string> roots{assets ? assets : "assets", (_folder / "res").string()};
    if (build && WithSounds()) roots.push_back((fs::path(build) / "generated").string());
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCache();
    ASSERT_TRUE(engine::Preferences::Open((_folder / "data").string()));
  }

  void TearDown() override {
    engine::Application::Reset();
    UILock::UnLockForce();
    engine::Resources::ClearCache();
    fs::remove_all(_folder);
  }

  virtual bool WithSounds() const { return true; }

  static void RegisterTypes() {
    engine::InstallAnimSystem();
    RegisterGameComponents();
  }

  // Frames of 1/30 s until `seconds` of simulated time have passed.
  static void RunSeconds(double seconds) {
    const int frames = static_cast<int>(seconds * 30.0 + 0.5);
    for (int i = 0; i < frames; ++i) engine::Application::Frame();
  }

  // A file below the test's own resource folder.
  void WriteResource(const std::string& path, const std::string& text) {
    const fs::path file = _folder / "res" / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // A stand-in first floor for every area the tables list that has none on
  // the resource roots. Home opens only areas whose floors this build ships;
  // tests of its open rules want them all, and real floors where they exist.
  void WriteFloorStubsForEveryArea() {
    const MasterStage& stage = MasterDataManager::Instance()->stage;
    for (int chapter : stage.GetChapterList())
      for (int area = 1; area <= stage.GetAreaNum(chapter); ++area) {
        const std::string scene = "Scenes/" + StageLoader::SceneName(chapter, area, 1);
        if (!engine::Resources::Load<engine::TextAsset>(scene)) WriteResource(scene + ".json", R"({"objects": []})");
      }
  }

  fs::path _folder;
};

}  // namespace pomra::testing
