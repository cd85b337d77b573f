#pragma once
// Value types of the physics world: handles, definitions, query results and events.
// Nothing here exposes the physics library, so game-side code may include it.

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

inline constexpr int kPhysicsLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// Mask bit of one layer (0..31); out-of-range layers give an empty mask.
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < kPhysicsLayerCount ? (1u << layer) : 0u; }

// Generation-checked handles: generation 0 never names a live object, so a
// default-constructed id is invalid and a destroyed one stays invalid after its
// slot is reused.
struct ColliderId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool valid() const { return generation != 0; }
  constexpr auto operator<=>(const ColliderId&) const = default;
};

struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool valid() const { return generation != 0; }
  constexpr auto operator<=>(const BodyId&) const = default;
};

enum class ColliderShape : uint8_t { Box, Sphere, Capsule, Mesh };
enum class CapsuleAxis : uint8_t { X = 0, Y = 1, Z = 2 };

// Whether a query sees trigger colliders.
enum class QueryTriggers : uint8_t { Include, Ignore };

// How AddForce changes a dynamic body:
//   Force          units·kg/s², applied over the next step (scaled by 1/mass)
//   Acceleration   units/s², applied over the next step (mass ignored)
//   Impulse        units·kg/s, changes the velocity at once (scaled by 1/mass)
//   VelocityChange units/s, changes the velocity at once (mass ignored)
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

// Static triangle soup for floors and walls. Indices come in threes.
struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
};

struct ColliderDef {
  std::string name;  // shown in error messages only
  ColliderShape shape = ColliderShape::Box;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};     // Box, local units, each >= 0
  float radius = 0.5f;                       // Sphere and Capsule, local units, > 0
  float height = 2.0f;                       // Capsule, tip to tip, local units (>= 2 * radius, else a sphere)
  CapsuleAxis axis = CapsuleAxis::Y;         // Capsule
  std::shared_ptr<const TriangleMesh> mesh;  // Mesh; a mesh collider cannot join a body
  Vector3 center;                            // local offset of the shape from the pose, scaled with it
  bool isTrigger = false;                    // reports overlaps, never pushes
  int layer = 0;                             // 0..31
  uint64_t owner = 0;                        // opaque handle of the owning object, passed back in hits and events
  uint32_t tag = 0;                          // opaque tag id, passed back in hits and events
  bool enabled = true;
  float friction = 0.0f;     // 0..1; zero lets characters slide along walls
  float restitution = 0.0f;  // 0..1
  // Initial world pose. Scale is lossy: boxes scale per axis, spheres by the
  // largest axis, capsules by the largest cross axis (radius) and their own axis (height).
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
};

struct BodyDef {
  std::string name;  // shown in error messages only
  Vector3 position;
  Quaternion rotation;
  Vector3 velocity;            // units/s
  float mass = 1.0f;           // kg, > 0
  bool kinematic = false;      // moved only by the caller (pose or velocity), pushes dynamic bodies
  bool freezeRotation = true;  // contacts never turn the body
  bool useGravity = true;      // world gravity applies (the world has none by default)
  bool continuous = true;      // swept motion against solid colliders, so fast bodies cannot skip thin walls
};

struct WorldRaycastHit {
  ColliderId collider;
  uint64_t owner = 0;
  uint32_t tag = 0;
  int layer = 0;
  Vector3 point;          // world
  Vector3 normal;         // world, unit, facing the query's origin side
  float distance = 0.0f;  // units along the query direction
};

struct WorldOverlapHit {
  ColliderId collider;
  uint64_t owner = 0;
  uint32_t tag = 0;
  int layer = 0;
};

// A pair that starts touching gets Enter and Stay in the same step, Stay in
// every later step while it touches, and Exit in the step it no longer does
// (separated, disabled or destroyed). Trigger* when either side is a trigger.
enum class PhysicsEventType : uint8_t {
  TriggerEnter,
  TriggerStay,
  TriggerExit,
  CollisionEnter,
  CollisionStay,
  CollisionExit,
};

// One pair event of a step. `a` was made before `b` (slots are reused, so not by id);
// the component layer forwards it to both owners. Exit events may name
// colliders that were destroyed since the last step: use the owners then.
struct PhysicsEvent {
  PhysicsEventType type = PhysicsEventType::TriggerEnter;
  ColliderId a, b;
  uint64_t ownerA = 0, ownerB = 0;
  uint32_t tagA = 0, tagB = 0;
  int layerA = 0, layerB = 0;
  bool aIsTrigger = false, bIsTrigger = false;
  Vector3 point;   // deepest contact point (Collision*; approximate for triggers)
  Vector3 normal;  // unit, on b pointing toward a
};

}  // namespace engine
