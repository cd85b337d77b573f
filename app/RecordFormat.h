#pragma once
// A recording (--record FILE, played back with --replay FILE): one JSON
// object per line.
//   line 1   {"pomraRecord": 1, "game": "0.1.0", "build": "4cae550b1c2d"}
//            the format, the game's version and the commit it was built from
//   line 2   {"start": {...}}                             RecordStart: seed, options, screen, save
//   then     {"f": 1, "dt": 0.0333333351, "in": [...]}   one per frame (engine/input/InputRecordText.h)
//   last     {"end": {...}}                               RecordEnd, once the run ended cleanly
// A recording cut short by a crash has no end line and still plays back.

#include <cstdint>
#include <string>

#include "engine/core/Archive.h"

namespace pomra::app {

inline constexpr int RECORD_FORMAT = 1;

struct RecordVersion {
  int32_t pomraRecord = 0;
  std::string game;
  std::string build;  // "<commit>[-dirty]", or "unknown" outside a git checkout
  void Serialize(engine::Archive& ar) { ar("pomraRecord", pomraRecord)("game", game)("build", build); }
};

// How the run was started: everything besides the input that decides what
// happens. -1 stands for an option not given.
struct RecordStart {
  int64_t seed = 0;
  std::string scene = "Title";
  bool autopilot = false;
  int32_t runs = 0;
  std::string ads;
  int32_t chapter = -1;
  int32_t area = -1;
  int32_t floor = -1;
  bool untilExit = false;
  int32_t quitAtFloor = -1;
  // The screen the input's pixels refer to (the window's, or the headless default).
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  // The preferences file the run started from, whole ("" when there was none).
  std::string save;
  void Serialize(engine::Archive& ar) {
    ar("seed", seed)("scene", scene)("autopilot", autopilot)("runs", runs)("ads", ads)("chapter", chapter)(
        "area", area)("floor", floor)("untilExit", untilExit)("quitAtFloor", quitAtFloor)("screenWidth", screenWidth)(
        "screenHeight", screenHeight)("save", save);
  }
};

// How the recorded run ended, so a replay can tell whether it went the same way.
struct RecordEnd {
  int64_t frames = 0;
  std::string stateHash;
  std::string summary;  // the summary's JSON text
  void Serialize(engine::Archive& ar) { ar("frames", frames)("stateHash", stateHash)("summary", summary); }
};

}  // namespace pomra::app
