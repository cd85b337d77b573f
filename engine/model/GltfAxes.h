#pragma once
// Private to the glTF reader and writer: the mirror between glTF's right-handed
// space and the engine's left-handed one. Negating x is its own inverse, so
// the same functions serve both directions.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::gltf_axes {

// 0 - x rather than -x, so a zero stays +0 in the file.
inline Vector3 Mirror(Vector3 v) { return {0.0f - v.x, v.y, v.z}; }
// A rotation conjugated by the x mirror keeps its x component and turns the
// other two axes the opposite way.
inline Quaternion Mirror(Quaternion q) { return {q.x, 0.0f - q.y, 0.0f - q.z, q.w}; }
// M * m * M with M = diag(-1, 1, 1, 1): entries with exactly one index on the x row/column change sign.
inline Matrix4x4 Mirror(const Matrix4x4& m) {
  Matrix4x4 r = m;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      if ((row == 0) != (col == 0)) r.at(row, col) = 0.0f - m.at(row, col);
  return r;
}
// A mirror turns clockwise triangles counter-clockwise; swapping two corners turns them back.
inline void FlipWinding(std::vector<uint32_t>& indices) {
  for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

}  // namespace engine::gltf_axes
