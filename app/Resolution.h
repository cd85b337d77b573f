#pragma once
// --resolution: the size every frame is drawn at, "540x960", "1080x1920", or
// a width alone (the height then follows the phone's 1080 x 1920 portrait).

#include <string>

namespace pomra::app {

struct Resolution {
  int width = 0;
  int height = 0;
};

// Empty on success; otherwise what is wrong with `text`.
std::string ParseResolution(const std::string& text, Resolution& out);

}  // namespace pomra::app
