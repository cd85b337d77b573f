#pragma once
// Sharing a result. A phone hands the text and picture to its share sheet;
// this desktop build keeps them in the "share" folder of the data folder,
// puts the text on the clipboard and says where they went.

#include <string>

#include "engine/render/Image.h"

namespace pomra {

struct ShareResult {
  bool ok = false;
  std::string folder;   // where the message and picture were written
  std::string message;  // what the player is told
};

class ShareSheet {
 public:
  static constexpr const char* FOLDER = "share";

  // Writes "<data folder>/share/result-<n>.txt" and ".png" (no picture file
  // for an empty picture). Never throws; a folder that cannot be written
  // gives ok = false and a message saying so.
  static ShareResult Share(const std::string& text, const engine::Image& picture);
  // The same below a given folder.
  static ShareResult ShareTo(const std::string& dataFolder, const std::string& text, const engine::Image& picture);
};

}  // namespace pomra
