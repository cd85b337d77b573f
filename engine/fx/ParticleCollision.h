#pragma once
// What particle systems need from the physics world, without depending on it:
// the physics side implements ParticleCollisionQuery (PhysicsWorld::CollideParticles
// has the same signature) and the system turns hits into responses and events.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ParticleHit {
  size_t particle = 0;  // index into the arrays handed to Collide
  uint64_t owner = 0;   // the object whose collider was hit (0 = none)
  Vector3 point;        // world position of the particle's centre when it touched
  Vector3 normal;       // world surface normal at the contact, unit length
};

class ParticleCollisionQuery {
 public:
  virtual ~ParticleCollisionQuery() = default;
  // Sweeps n spheres of `radius` (world units) from prev[i] to cur[i] against
  // colliders in `layerMask` and appends at most one hit per particle, the first
  // along its path, to `out`.
  virtual void Collide(const Vector3* prev, const Vector3* cur, size_t n, float radius, uint32_t layerMask,
                       std::vector<ParticleHit>& out) = 0;
};

// One collision as the game sees it, kept for the step in which it happened.
struct ParticleCollisionEvent {
  uint64_t owner = 0;
  Vector3 intersection;  // world position of the particle's centre when it touched
  Vector3 normal;        // world surface normal
  Vector3 velocity;      // world velocity of the particle when it hit, units/s
  size_t particle = 0;   // index into particles() at the time of the hit (before the step's kills)
};

}  // namespace engine
