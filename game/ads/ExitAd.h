#pragma once
// The video on the way out of a run (after a cleared area, and after every
// third retire or game over: the stage's Exit decides which). The stage
// goes home through here when its rule asks for the video.

#include <functional>

namespace pomra {

struct ExitAd {
  // Pauses the game, shows a skippable video and, whatever its result,
  // resumes and calls goHome. Without a ready video: goHome at once, unpaused.
  static void GoHomeThroughVideo(std::function<void()> goHome);
};

}  // namespace pomra
