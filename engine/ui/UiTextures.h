#pragma once
// Textures of the UI by resource path: their pixel size (known headless, for
// nine-slicing) and their GPU copies, made once per renderer on first draw.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderHandles.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class UiTextures {
 public:
  // Zero when the path names no readable picture (logged once).
  static Vector2 SizeOf(const std::string& path);
  // An empty handle (drawn white) when the picture cannot be read.
  // `shownSize` (target pixels) tells a render texture how large it is shown,
  // which sizes its target.
  static TextureHandle Get(Renderer& renderer, const std::string& path, Vector2 shownSize = {});
  // Forgets GPU copies (the renderer is going away) and sizes.
  static void Clear();
};

}  // namespace engine::ui
