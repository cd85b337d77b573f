#pragma once
// What the renderer draws for particles, lines and trails. The layouts follow
// the renderer's own (ParticleQuad, DynamicVertex, TrailPoint) field for field,
// so a component copies them across without conversion:
// - texture v = 0 is the image's top row;
// - a positive quad rotation turns the quad counter-clockwise as the camera sees it.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A vertex of world-space triangles, three per triangle, no index buffer.
struct FxVertex {
  Vector3 position;  // world
  Vector2 uv;
  Color color = Color::white();
};

// One camera-facing particle, expanded by the renderer.
struct FxQuad {
  Vector3 center;      // world
  Vector2 size{1, 1};  // units
  float rotation = 0;  // degrees about the view axis
  Color color = Color::white();
  Vector4 uvRect{0, 0, 1, 1};  // u0, v0 (top), u1, v1 (bottom)
};

// The camera the quads and ribbons face.
struct FxCamera {
  Vector3 position;
  Quaternion rotation;  // camera's world rotation; it looks along its +z
};

// Room for `more` items after those in `out`. A list many emitters append to
// each frame must grow by doubling: reserving the exact sum reallocates for
// every emitter in any frame that sets a new record.
template <class T>
void ReserveMore(std::vector<T>& out, size_t more) {
  const size_t need = out.size() + more;
  if (need > out.capacity()) out.reserve(std::max(need, out.capacity() * 2));
}

// Two triangles a b c, a c d of the quad whose corners run a (top-left),
// b (top-right), c (bottom-right), d (bottom-left).
inline void AppendQuad(std::vector<FxVertex>& out, const FxVertex& a, const FxVertex& b, const FxVertex& c,
                       const FxVertex& d) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace engine
