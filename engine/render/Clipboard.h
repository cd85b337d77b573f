#pragma once
// The system clipboard (through the window layer).

#include <string>

namespace engine {

// False when there is no window system to hold it (headless runs).
bool SetClipboardText(const std::string& text);

}  // namespace engine
