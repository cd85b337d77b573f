#pragma once
// Brings up every engine service and the game's registrations in one place.

#include <string>

namespace pomra::app {

struct SetupOptions {
  bool headless = false;      // no window, GPU or sound device
  std::string screenshotDir;  // render offscreen and write PNG frames here
  int screenshotEvery = 1;
  std::string inputFile;  // scripted input, one JSON object per line
  int pictureWidth = 0;   // --resolution: every frame drawn at this size; 0 = the game's resolution
  int pictureHeight = 0;
};

// False (with the reason logged) when the game cannot start as asked.
bool SetupEngine(const SetupOptions& options);

}  // namespace pomra::app
