#pragma once
// Screen pictures as PNG, fast: 8-bit RGB, each row filtered against the one
// above and deflated at zlib's quickest level. Game frames are large flat
// areas, so this is nearly as small as the best setting at a fraction of the
// time, and a picture every frame costs less than drawing it.

#include <string>

#include "engine/render/Image.h"

namespace engine {

// The RGB of `image` (alpha dropped) to `path`. False with a message naming
// the file when it cannot be written.
bool WritePngFast(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace engine
