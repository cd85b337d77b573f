/*
 * Turns counts of quads or ribbon points into triangle indices, appended to the caller's list and
 * offset by baseVertex.
 */
#include "engine/fx/FxVertex.h"

namespace engine {

void AppendQuadIndices(size_t quadCount, uint32_t baseVertex, std::vector<uint32_t>& out) {
  out.reserve(out.size() + quadCount * 6);
  for (size_t q = 0; q < quadCount; ++q) {
    uint32_t b = baseVertex + static_cast<uint32_t>(q * 4);
    out.insert(out.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
}

void AppendRibbonIndices(size_t pointCount, uint32_t baseVertex, std::vector<uint32_t>& out) {
  if (pointCount < 2) return;
  out.reserve(out.size() + (pointCount - 1) * 6);
  for (size_t i = 0; i + 1 < pointCount; ++i) {
    uint32_t b = baseVertex + static_cast<uint32_t>(i * 2);
    // Each point owns two vertices, so points 0 and 1 give triangles 0 1 3 and 0 3 2.
    out.insert(out.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
  }
}

}  // namespace engine
