/*
 * Builds box and sphere geometry in code and can tie a whole mesh to one joint. Both shapes pass
 * their triangles through one helper that settles the winding from an outward direction, so they
 * need not list corners in the right order. The helper reads positions, so vertices must be added
 * before the triangles that use them.
 */
#pragma once
// Tiny meshes for the drawing tests, front faces clockwise from outside in
// our left-handed space (the cross product of the first two edges points out).

#include "engine/model/ModelData.h"

namespace engine::testing {

inline void AddOutwardTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
  const Vector3 n = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners are not shared between faces, so each face keeps its own flat normal: 6 x 4 = 24
// vertices and 12 triangles.
inline MeshData BoxMesh(Vector3 size) {
  MeshData m;
  m.name = "box";
  const Vector3 h = size * 0.5f;
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      const Vector3 n = axes[axis] * sign;
      const Vector3 u = axes[(axis + 1) % 3], v = Vector3::Cross(n, u);
      const Vector3 c = Vector3::Scale(n, h);
      const Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
      const uint32_t base = static_cast<uint32_t>(m.positions.size());
      for (Vector3 p : {c - hu - hv, c + hu - hv, c + hu + hv, c - hu + hv}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
      }
      AddOutwardTriangle(m, base, base + 1, base + 2, n);
      AddOutwardTriangle(m, base, base + 2, base + 3, n);
    }
  return m;
}

inline MeshData SphereMesh(float radius, int segments = 24, int rings = 16) {
  MeshData m;
  m.name = "sphere";
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      const float lat = Mathf::PI * r / rings, lon = 2 * Mathf::PI * s / segments;
      const Vector3 n{std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon)};
      m.positions.push_back(n * radius);
      m.normals.push_back(n);
    }
  const auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      // The sphere is centred on the origin, so the middle of the quad's diagonal already points
      // outward.
      const Vector3 out = (m.positions[a] + m.positions[c]).normalized();
      // At the poles one edge of the quad shrinks to a point, so the triangle holding that edge is
      // left out: 24 x 16 quads give 768 - 48 = 720 triangles.
      if (r != 0) AddOutwardTriangle(m, a, b, c, out);
      if (r != rings - 1) AddOutwardTriangle(m, a, c, d, out);
    }
  return m;
}

// Every vertex follows `joint` fully.
inline void BindAll(MeshData& m, uint16_t joint) {
  m.joints.assign(m.vertexCount(), {joint, 0, 0, 0});
  m.weights.assign(m.vertexCount(), {1, 0, 0, 0});
}

}  // namespace engine::testing
