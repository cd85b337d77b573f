#pragma once
// Vertex lists the renderer draws for particles, lines and trails.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct FxVertex {
  Vector3 position;  // world space
  Color color;
  Vector2 uv;
};

// The camera the quads and ribbons face.
struct FxCamera {
  Vector3 position;
  Quaternion rotation;  // camera's world rotation; forward is +z
};

// Particle quads are four vertices each (bottom-left, bottom-right, top-right,
// top-left); this appends the two triangles of each of `quadCount` quads whose
// first vertex is `baseVertex`.
void AppendQuadIndices(size_t quadCount, uint32_t baseVertex, std::vector<uint32_t>& out);

// Ribbons are two vertices per point (left, right); this appends the triangles
// joining `pointCount` such pairs starting at `baseVertex`.
void AppendRibbonIndices(size_t pointCount, uint32_t baseVertex, std::vector<uint32_t>& out);

}  // namespace engine
