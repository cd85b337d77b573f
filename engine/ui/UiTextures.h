#pragma once
// Textures of the UI by resource path: their pixel size (known headless, for
// nine-slicing) and their GPU copies, made once per renderer on first draw.
//
// Sprites drawn together may be packed into atlas pages: a folder that has an
// `atlas` index (atlas.json: {"pages": [page paths], "sprites": {"<path>":
// [page, x, y, width, height]}}, pixels from the page's top left) draws each
// sprite it lists from its page, so a screen of them shares one texture and
// one draw. A sprite keeps its own size; a broken index is reported once,
// naming the file and field, and its sprites are drawn from their own pictures.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderHandles.h"

namespace engine {
class Renderer;
class RenderTexture;
}  // namespace engine

namespace engine::ui {

// Where a sprite's pixels are: a texture and the part of it that is the sprite,
// as u0, v0, u1, v1 with v0 at the sprite's top.
struct UiSprite {
  TextureHandle texture;
  Vector4 uv{0, 0, 1, 1};
};

class UiTextures {
 public:
  // Zero when the path names no readable picture (logged once). An atlas
  // sprite's own size, not its page's.
  static Vector2 SizeOf(const std::string& path);
  // The picture of `path` by itself: an empty handle (drawn white) when it
  // cannot be read. `shownSize` (target pixels) tells a render texture how
  // large it is shown, which sizes its target.
  static TextureHandle Get(Renderer& renderer, const std::string& path, Vector2 shownSize = {});
  // A sprite: from its atlas page when its folder packs it, else as Get.
  static UiSprite Sprite(Renderer& renderer, const std::string& path);
  // The render texture a "RenderTexture/<name>" path shows, else null.
  static std::shared_ptr<RenderTexture> NamedTarget(const std::string& path);
  // Forgets GPU copies (the renderer is going away), sizes and atlas indexes.
  static void Clear();
  // Counts up at every Clear: what was resolved before it is stale.
  static uint32_t generation();
};

}  // namespace engine::ui
