/*
 * Picks a random start position and heading for a new particle. SampleShape draws a raw sample in
 * the shape's own frame through SampleLocal, may blend the heading towards a random one, then
 * applies the shape's scale, rotation and offset. The draws all come from the caller's rng, so
 * changing their order changes what a given seed produces.
 */
#include "engine/fx/ParticleShape.h"

#include <cmath>

namespace engine {

namespace {

Vector3 RandomUnitVector(FxRandom& rng) {
  // Slices of a sphere with equal height have equal area, so a uniform z and angle do not crowd
  // the poles.
  float z = rng.Range(-1.0f, 1.0f);
  float a = rng.Range(0.0f, 2.0f * Mathf::PI);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Distance from the centre for a uniform pick between the inner and outer
// radius; `power` is 2 for discs and 3 for volumes.
float RadialPick(FxRandom& rng, float radius, float thickness, float power) {
  float inner = 1.0f - Mathf::Clamp01(thickness);
  float lo = std::pow(inner, power);
  // For a disc of radius 2 and thickness 0.5, inner is 0.5 and lo is 0.25: u = 0.25 lands at
  // distance 1 and u = 1 at distance 2.
  float u = rng.Range(lo, 1.0f);
  return radius * std::pow(u, 1.0f / power);
}

ShapeSample SampleLocal(const ShapeDef& s, FxRandom& rng) {
  switch (s.type) {
    case ShapeType::Sphere:
    case ShapeType::Hemisphere: {
      Vector3 d = RandomUnitVector(rng);
      if (s.type == ShapeType::Hemisphere) d.z = std::fabs(d.z);
      return {d * RadialPick(rng, s.radius, s.radiusThickness, 3.0f), d};
    }
    case ShapeType::Cone: {
      float a = rng.Range(0.0f, s.arc * Mathf::Deg2Rad);
      float f = RadialPick(rng, 1.0f, s.radiusThickness, 2.0f);
      Vector3 radial{std::cos(a), std::sin(a), 0};
      // Particles further out on the base lean further out, so the spray keeps
      // the cone's angle; a zero-radius cone spreads them inside the angle instead.
      float tilt = s.angle * Mathf::Deg2Rad * (s.radius > 0.0f ? f : std::sqrt(rng.Value01()));
      Vector3 dir = radial * std::sin(tilt) + Vector3{0, 0, std::cos(tilt)};
      return {radial * (f * s.radius), dir};
    }
    case ShapeType::Box: {
      Vector3 h = s.boxSize * 0.5f;
      Vector3 p{rng.Range(-h.x, h.x), rng.Range(-h.y, h.y), rng.Range(-h.z, h.z)};
      return {p, Vector3::forward()};
    }
    case ShapeType::Circle: {
      float a = rng.Range(0.0f, s.arc * Mathf::Deg2Rad);
      Vector3 radial{std::cos(a), std::sin(a), 0};
      return {radial * RadialPick(rng, s.radius, s.radiusThickness, 2.0f), radial};
    }
    case ShapeType::Edge:
      return {{rng.Range(-s.radius, s.radius), 0, 0}, Vector3::up()};
    case ShapeType::Point:
      return {Vector3::zero(), Vector3::forward()};
  }
  return {Vector3::zero(), Vector3::forward()};
}

}  // namespace

ShapeSample SampleShape(const ShapeDef& shape, FxRandom& rng) {
  if (!shape.enabled) return {Vector3::zero(), Vector3::forward()};
  ShapeSample s = SampleLocal(shape, rng);
  if (shape.randomDirectionAmount > 0.0f) {
    Vector3 r = RandomUnitVector(rng);
    Vector3 blended = Vector3::LerpUnclamped(s.direction, r, Mathf::Clamp01(shape.randomDirectionAmount));
    // Opposite headings can cancel to almost nothing when blended half and half; that has no
    // direction to normalize, so r is used instead.
    s.direction = blended.sqrMagnitude() > 1e-8f ? blended.normalized() : r;
  }
  Quaternion rot = Quaternion::Euler(shape.rotation);
  // Scale acts before rotation, along the shape's own axes, and is kept off the direction so that
  // stays unit length.
  s.position = shape.position + rot * Vector3::Scale(s.position, shape.scale);
  s.direction = rot * s.direction;
  return s;
}

}  // namespace engine
