/*
 * Collects triangles with their texture, clip and screen bounds, then submits them reordered so
 * that equal texture and clip follow each other where overlaps allow. Add appends to one shared
 * vertex list; Flush has OrderForBatching assign layers and sort by layer, batch key and original
 * index, submits in that order and empties the lists.
 */
#include "engine/ui/UiBatcher.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine::ui {

namespace {
bool SameBatch(const UiBatchItem& a, const UiBatchItem& b) {
  return a.texture == b.texture && a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.width == b.clip.width &&
         a.clip.height == b.clip.height;
}
// Bounds that only touch do not overlap, so graphics side by side can share a layer.
bool Overlap(const UiBatchItem& a, const UiBatchItem& b) {
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}
// Any fixed order of the batch keys groups them; this one needs no table.
bool KeyLess(const UiBatchItem& a, const UiBatchItem& b) {
  if (a.texture.index != b.texture.index) return a.texture.index < b.texture.index;
  if (a.texture.generation != b.texture.generation) return a.texture.generation < b.texture.generation;
  if (a.clip.x != b.clip.x) return a.clip.x < b.clip.x;
  if (a.clip.y != b.clip.y) return a.clip.y < b.clip.y;
  if (a.clip.width != b.clip.width) return a.clip.width < b.clip.width;
  return a.clip.height < b.clip.height;
}
}  // namespace

void OrderForBatching(std::span<const UiBatchItem> items, std::vector<uint32_t>& order, std::vector<int>& layers) {
  const size_t n = items.size();
  // A screen showing one graphic more than ever (another damage number) grows
  // these by doubling, not in every frame that sets a new record.
  if (order.capacity() < n) order.reserve(std::max(n, order.capacity() * 2));
  if (layers.capacity() < n) layers.reserve(std::max(n, layers.capacity() * 2));
  layers.assign(n, 0);
  order.resize(n);
  // Back, fill, back, fill of two separate bars get layers 0, 1, 0, 1 and are drawn in the order
  // 0, 2, 1, 3. Each item is tested against all earlier ones, so the cost grows with the square of
  // their number.
  for (size_t i = 0; i < n; ++i) {
    order[i] = static_cast<uint32_t>(i);
    int layer = 0;
    for (size_t j = 0; j < i; ++j) {
      if (!Overlap(items[i], items[j])) continue;
      layer = std::max(layer, SameBatch(items[i], items[j]) ? layers[j] : layers[j] + 1);
    }
    layers[i] = layer;
  }
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (layers[a] != layers[b]) return layers[a] < layers[b];
    if (!SameBatch(items[a], items[b])) return KeyLess(items[a], items[b]);
    return a < b;  // one texture's graphics keep their own order
  });
}

void UiBatcher::Add(std::span<const UiVertex> vertices, TextureHandle texture, UiRect clip, Vector2 lo, Vector2 hi) {
  if (vertices.empty()) return;
  // Stores an offset, not a pointer, because the vertex list may move as it grows.
  _items.push_back({texture, clip, lo, hi, static_cast<uint32_t>(_vertices.size()),
                    static_cast<uint32_t>(vertices.size())});
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
}

void UiBatcher::Flush(Renderer& renderer) {
  OrderForBatching(_items, _order, _layers);
  for (uint32_t i : _order) {
    const UiBatchItem& it = _items[i];
    renderer.SubmitUiTriangles({_vertices.data() + it.offset, it.count}, it.texture, it.clip);
  }
  // The submitted spans point into the vertex list, so it is emptied last; clear() keeps the
  // storage for the next round.
  _items.clear();
  _vertices.clear();
}

}  // namespace engine::ui
