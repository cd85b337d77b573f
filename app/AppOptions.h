#pragma once
// The executable's own options, as parsed from the command line (or, for a
// replay, as the recording gives them).

#include <cstdint>
#include <optional>
#include <string>

#include "app/Resolution.h"

namespace pomra::app {

struct AppOptions {
  bool headless = false;
  int64_t frames = -1;
  std::optional<int64_t> seed;
  std::optional<std::string> dataDir;
  std::string logFile;
  std::string summary;
  std::string assets;
  std::string generated;
  std::string firstScene = "Title";
  bool checkAssets = false;
  std::string screenshotDir;
  int screenshotEvery = 1;
  std::string inputFile;
  bool autopilot = false;
  int runs = 0;
  std::string ads;
  Resolution resolution;
  std::string recordFile;
  std::string replayFile;
  bool unevenFrames = false;
};

}  // namespace pomra::app
