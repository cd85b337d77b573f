#pragma once
// What drawing worked out for one graphic, kept between frames so a steady
// frame looks nothing up: the Mask and Outline beside it (looked up again
// only when its object's components change) and where its texture is
// (resolved again only when its path, the renderer or the UI textures change).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/UiTextures.h"

namespace engine {
class Renderer;
class RenderTexture;
}  // namespace engine

namespace engine::ui {

class Mask;
class Outline;

struct UiDrawCache {
  UiDrawCache() = default;
  // A copy of a graphic starts afresh: what was found belongs to the original.
  UiDrawCache(const UiDrawCache&) {}
  UiDrawCache& operator=(const UiDrawCache&) { return *this = UiDrawCache(); }
  UiDrawCache(UiDrawCache&&) = default;
  UiDrawCache& operator=(UiDrawCache&&) = default;

  uint32_t componentsVersion = UINT32_MAX;  // of the graphic's object when the two below were found
  const Mask* mask = nullptr;
  const Outline* outline = nullptr;

  std::string path;  // the texture path the rest was resolved for
  uint32_t texturesGeneration = 0;
  bool sized = false;
  Vector2 size;  // the sprite's pixels, for nine-slicing
  const Renderer* renderer = nullptr;  // the GPU side below is for this one; null = not resolved
  UiSprite sprite;
  std::shared_ptr<RenderTexture> target;  // when the path names a render texture

  // Forgets what was resolved when the path or the UI textures changed since:
  // a compare of the path as it stands, no look-up.
  void Follow(const std::string& p) {
    if (p == path && texturesGeneration == UiTextures::generation()) return;
    path = p;
    texturesGeneration = UiTextures::generation();
    sized = false;
    renderer = nullptr;
    sprite = {};
    target.reset();
  }
};

}  // namespace engine::ui
