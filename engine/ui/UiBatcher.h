#pragma once
// Gathers a canvas's graphics and hands them to the renderer in an order that
// lets graphics of one texture share a draw. A canvas lists its graphics in
// tree order, so a HUD of enemy bars alternates back, fill and number, and a
// draw per graphic was the result. A graphic may move before an earlier one
// only when they do not overlap on screen (so the picture cannot change):
// each graphic gets the lowest layer above every earlier overlapping graphic
// of another texture (or at the layer of an overlapping one of its own), and
// the layers are drawn in turn, each grouped by texture.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderHandles.h"
#include "engine/render/RenderItems.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

struct UiBatchItem {
  TextureHandle texture;
  UiRect clip;             // width or height <= 0 = none
  Vector2 lo, hi;          // screen bounds of its triangles
  uint32_t offset = 0, count = 0;  // into the batcher's vertices
};

// The order to draw `items` in (indices into it), as described above.
// `order` and `layers` are the caller's, kept so a steady frame allocates nothing.
void OrderForBatching(std::span<const UiBatchItem> items, std::vector<uint32_t>& order, std::vector<int>& layers);

class UiBatcher {
 public:
  void Add(std::span<const UiVertex> vertices, TextureHandle texture, UiRect clip, Vector2 lo, Vector2 hi);
  // Submits everything added since the last flush, in batching order.
  void Flush(Renderer& renderer);

 private:
  std::vector<UiVertex> _vertices;
  std::vector<UiBatchItem> _items;
  std::vector<uint32_t> _order;
  std::vector<int> _layers;
};

}  // namespace engine::ui
