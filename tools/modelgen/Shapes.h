#pragma once
// Composite shapes used across the generated models.

#include <cmath>
#include <vector>

#include "engine/model/MeshBuilder.h"

namespace modelgen {

using namespace engine;

inline Color Hex(uint32_t rgb) { return Color::FromHex(rgb); }

// A capsule whose axis runs from `from` to `to` (the caps reach radius beyond both ends).
inline VertexRange Limb(MeshBuilder& b, Vector3 from, Vector3 to, float radius, int segments = 8) {
  Vector3 d = to - from;
  float len = d.magnitude();
  Vector3 dir = len > 1e-5f ? d / len : Vector3::up();
  b.Place(from - dir * radius, Quaternion::FromToRotation(Vector3::up(), dir));
  return b.Capsule(radius, len + 2 * radius, segments, 3);
}

// A cylinder (or cone when rTo = 0) whose axis runs from `from` to `to`.
inline VertexRange Rod(MeshBuilder& b, Vector3 from, Vector3 to, float rFrom, float rTo, int segments = 8) {
  Vector3 d = to - from;
  float len = d.magnitude();
  Vector3 dir = len > 1e-5f ? d / len : Vector3::up();
  b.Place(from, Quaternion::FromToRotation(Vector3::up(), dir));
  return b.Cylinder(rFrom, rTo, len, segments);
}

inline VertexRange Ellipsoid(MeshBuilder& b, Vector3 centre, Vector3 radii, int segments = 10, int rings = 7,
                             Quaternion rot = Quaternion::identity()) {
  b.Place(centre, rot, radii);
  return b.Sphere(1.0f, segments, rings);
}

inline VertexRange BoxAt(MeshBuilder& b, Vector3 centre, Vector3 size, Quaternion rot = Quaternion::identity()) {
  b.Place(centre, rot);
  return b.Box(size);
}

// Dome: the part of a sphere above latitude `fromDeg`, axis along `axis`.
inline VertexRange Dome(MeshBuilder& b, Vector3 centre, float radius, float fromDeg, Vector3 axis, int segments = 12,
                        int rings = 5, Vector3 scale = Vector3::one()) {
  std::vector<Vector2> profile;
  for (int i = 0; i <= rings; ++i) {
    float phi = (fromDeg + (90.0f - fromDeg) * static_cast<float>(i) / static_cast<float>(rings)) * Mathf::Deg2Rad;
    profile.push_back({radius * std::cos(phi), radius * std::sin(phi)});
  }
  profile.back().x = 0.0f;
  b.Place(centre, Quaternion::FromToRotation(Vector3::up(), axis), scale);
  return b.Lathe(profile, segments);
}

// Regular star or polygon outline in the xy plane.
inline std::vector<Vector2> StarOutline(int points, float outer, float inner) {
  std::vector<Vector2> o;
  for (int i = 0; i < points * 2; ++i) {
    float a = Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
    float r = (i % 2 == 0) ? outer : inner;
    o.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  return o;
}

inline std::vector<Vector2> HeartOutline(float size, int steps = 24) {
  std::vector<Vector2> o;
  for (int i = 0; i < steps; ++i) {
    float t = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(steps);
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    o.push_back({x * size / 32.0f, y * size / 32.0f});
  }
  return o;
}

inline std::vector<Vector2> BoltOutline(float h) {
  return {{0.1f * h, 0.5f * h},   {-0.25f * h, -0.05f * h}, {0.0f, -0.02f * h},
          {-0.1f * h, -0.5f * h}, {0.25f * h, 0.06f * h},   {0.0f, 0.03f * h}};
}

}  // namespace modelgen
