#pragma once
// Scene queries and layer settings for game code, answered in terms of
// components: what a ray or sphere meets, as colliders and their objects.
// Queries see colliders as last set up (new, resized, enabled), transforms as
// of the last fixed step, and layer or tag changes from the next fixed step
// on, unless PhysicsSystem::SyncToWorld() is called first.

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's own object
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider rides, or null
  Vector3 point;                   // world
  Vector3 normal;                  // world, unit, facing the ray's origin side
  float distance = 0.0f;           // units along the direction
};

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  // Every layer except "ignore raycast".
  static constexpr uint32_t kDefaultRaycastLayers = ~LayerBit(kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // A collider the ray starts inside is not reported. The direction need not be unit.
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                           uint32_t layerMask = kDefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // One hit per collider, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            uint32_t layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching the sphere, oldest collider first.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Sweeps a sphere; colliders it overlaps at the start are skipped.
  static std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Layers 0..31. Solid contacts and trigger overlaps alike; ray masks are separate.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  // Every pair collides again (tests, a fresh game).
  static void ResetLayerCollisions();

  static Vector3 gravity();  // units/s²; none unless set
  static void set_gravity(Vector3 g);

  static inline bool queriesHitTriggers = true;
};

}  // namespace engine
