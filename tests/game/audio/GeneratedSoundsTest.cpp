// Every sound the tables name must exist among the files the generators
// wrote, under the exact name the resource lookup will ask for.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/SoundFileInfo.h"
#include "game/audio/SoundDefine.h"

namespace {

using pomra::SoundDefine;
namespace fs = std::filesystem;

// Gives an empty path when POMRA_BUILD is not set. The tests must check for that first and skip,
// or they would look for the sounds relative to the working directory.
fs::path GeneratedRoot() {
  if (const char* build = std::getenv("POMRA_BUILD")) return fs::path(build) / "generated";
  return {};
}

struct Limits {
  double minSeconds;
  double maxSeconds;
  uintmax_t maxBytes;
};

// The ASSERT lines leave only this helper, so the caller's loop still checks the remaining files.
// The trace adds the file's path to each failure.
void CheckFile(const fs::path& file, const Limits& limits) {
  SCOPED_TRACE(file.string());
  ASSERT_TRUE(fs::is_regular_file(file));
  EXPECT_LE(fs::file_size(file), limits.maxBytes);
  const auto info = engine::ReadSoundFileInfo(file.string());
  ASSERT_TRUE(info.ok) << info.error;
  EXPECT_EQ(info.info.bitsPerSample, 16);
  EXPECT_GE(info.info.duration, limits.minSeconds);
  EXPECT_LE(info.info.duration, limits.maxSeconds);
}

TEST(GeneratedSounds, EveryEffectIsAShortWav) {
  const fs::path root = GeneratedRoot();
  if (root.empty()) GTEST_SKIP() << "no generated folder known (POMRA_BUILD is not set)";
  for (const auto& [type, data] : SoundDefine::SE_DATA_DIC())
    CheckFile(root / SoundDefine::SE_ROOT / (data.SeName + ".wav"), {0.03, 3.0, 100 * 1024});
}

TEST(GeneratedSounds, EveryTrackIsAWavOfLoopLength) {
  const fs::path root = GeneratedRoot();
  if (root.empty()) GTEST_SKIP() << "no generated folder known (POMRA_BUILD is not set)";
  // These two play once and end, so they may be far shorter than the tracks made to loop.
  const std::set<SoundDefine::BgmType> oneShots = {SoundDefine::BgmType::GameClear, SoundDefine::BgmType::GameOver};
  for (const auto& [type, data] : SoundDefine::BGM_DATA_DIC()) {
    // The shifts are mebibytes: 2u << 20 is 2,097,152 bytes for a one-shot, and a looping track
    // may take twice that.
    const Limits limits = oneShots.count(type) ? Limits{2.0, 12.0, 2u << 20} : Limits{8.0, 20.5, 4u << 20};
    CheckFile(root / SoundDefine::BGM_ROOT / (data.BgmName + ".wav"), limits);
  }
}

}  // namespace
