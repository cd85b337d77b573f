#pragma once
// The physics world: colliders, bodies, the layer matrix, stepping with pair
// events, and scene queries. It knows nothing of scene objects; each collider
// carries an opaque owner handle that the component layer maps back.
//
// Colliders not attached to a body are static: the caller may still move them
// (moving walls) with SetColliderPose, but two of them never touch each other.
// A body gathers one or more colliders into one moving thing; its solid
// colliders form its shape and its trigger colliders ride along with it.
//
// Which pairs report: any pair with a trigger, unless both sides are static;
// solid pairs only when one side is a dynamic body (kinematic bodies pass
// through walls and each other silently, as the caller steers them). A body's
// own colliders never pair, and the layer matrix applies to every pair.
//
// Typical use by a component layer, per object: CreateBody (if it moves),
// CreateCollider for each collider with the object's handle as owner,
// AttachCollider to the body; every fixed step: SetLinearVelocity / AddForce,
// Step(0.02), then read GetBodyPosition/Rotation back into the transforms and
// forward Events() to the owners of both sides.
//
// Not thread-safe. Same calls in the same order give bit-identical results.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/fx/ParticleCollision.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Particle systems take the world as their collision query (SetCollisionQuery).
class PhysicsWorld : public ParticleCollisionQuery {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- world settings -----------------------------------------------------
  void SetGravity(Vector3 gravity);  // units/s²; zero by default
  Vector3 GetGravity() const;
  // Whether layers a and b (0..31) touch, for solid contacts and trigger
  // overlaps alike. All pairs touch by default. Ray masks are separate.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  // Drops every collider and body and starts afresh, keeping gravity and the
  // layer matrix. A fresh world repeats a run exactly; one that has seen other
  // objects may order its pairs differently. Ids handed out before must be
  // dropped: they may name new objects afterwards.
  void Clear();

  // --- colliders ----------------------------------------------------------
  // Returns an invalid id (and sets LastError) when the definition is bad.
  ColliderId CreateCollider(const ColliderDef& def);
  void DestroyCollider(ColliderId id);
  // Destroys `old` and makes `def` in its place: the pair order of events
  // takes the new collider where the old one was made.
  // An invalid `old` makes it as CreateCollider does. When `def` is bad, `old`
  // is gone all the same and an invalid id comes back.
  ColliderId ReplaceCollider(ColliderId old, const ColliderDef& def);
  bool IsValid(ColliderId id) const;
  // World pose. For a collider on a body this sets its placement relative to
  // the body's current pose; for a static one it simply moves it.
  void SetColliderPose(ColliderId id, Vector3 position, Quaternion rotation, Vector3 scale = Vector3::one());
  Vector3 GetColliderPosition(ColliderId id) const;  // current world position (follows its body)
  Quaternion GetColliderRotation(ColliderId id) const;
  // Disabled colliders touch nothing and are never hit by queries; their
  // overlaps end with Exit events on the next step.
  void SetColliderEnabled(ColliderId id, bool enabled);
  bool IsColliderEnabled(ColliderId id) const;
  void SetColliderLayer(ColliderId id, int layer);
  int GetColliderLayer(ColliderId id) const;
  uint64_t GetColliderOwner(ColliderId id) const;
  uint32_t GetColliderTag(ColliderId id) const;
  void SetColliderTag(ColliderId id, uint32_t tag);  // reported by events and hits from the next step
  bool IsColliderTrigger(ColliderId id) const;
  BodyId GetColliderBody(ColliderId id) const;

  // --- bodies ---------------------------------------------------------------
  BodyId CreateBody(const BodyDef& def);
  // Colliders attached to a destroyed body stay, as static colliders where it left them.
  void DestroyBody(BodyId id);
  bool IsValid(BodyId id) const;
  // A body switched off keeps its colliders and its place in the world but
  // touches nothing, is never hit by queries and does not move; its pairs end
  // with Exit events on the next step. Switching off stops it (velocities and
  // forces cleared); a velocity set while off is kept for its return. Unlike
  // destroying and making it again (pooled bullets, many a second) this
  // allocates nothing.
  void SetBodyEnabled(BodyId id, bool enabled);
  bool IsBodyEnabled(BodyId id) const;
  // The collider keeps its current world pose, so its placement relative to the
  // body is fixed from now on. Each collider keeps reporting its own owner, so
  // colliders of child objects may join their parent's body. Meshes cannot
  // join. Returns false (and sets LastError) when the collider cannot join.
  bool AttachCollider(BodyId body, ColliderId collider);
  void DetachCollider(ColliderId collider);  // becomes static where it is

  // Teleport: no sweep, no pushing; velocity is kept.
  void SetBodyPose(BodyId id, Vector3 position, Quaternion rotation);
  // For kinematic bodies steered by the caller (say, along a navigation path):
  // the body is placed at once, and the next step treats the move since the
  // last step as motion, so dynamic bodies in the way get pushed. Dynamic
  // bodies are teleported.
  void MoveBody(BodyId id, Vector3 position, Quaternion rotation);
  Vector3 GetBodyPosition(BodyId id) const;
  Quaternion GetBodyRotation(BodyId id) const;
  // Dynamic bodies: the solver's velocity, changed by contacts. Kinematic
  // bodies: they move by exactly this velocity every step, through everything.
  void SetLinearVelocity(BodyId id, Vector3 velocity);
  Vector3 GetLinearVelocity(BodyId id) const;
  void SetAngularVelocity(BodyId id, Vector3 radiansPerSecond);
  Vector3 GetAngularVelocity(BodyId id) const;
  void AddForce(BodyId id, Vector3 force, ForceMode mode = ForceMode::Force);  // ignored by kinematic bodies
  void SetKinematic(BodyId id, bool kinematic);
  bool IsKinematic(BodyId id) const;
  void SetMass(BodyId id, float mass);  // kg, > 0
  float GetMass(BodyId id) const;
  void SetFreezeRotation(BodyId id, bool freeze);
  void SetUseGravity(BodyId id, bool use);

  // --- stepping ---------------------------------------------------------------
  // Advances by dt seconds (the engine uses a fixed 0.02). Pair events describe
  // the poses at the start of the step, i.e. what the caller last set or read.
  void Step(float dt);
  // Of the last Step, sorted by pair (its colliders in the order they were made) then type.
  const std::vector<PhysicsEvent>& Events() const;

  // --- queries ------------------------------------------------------------------
  // A collider that the ray starts inside is skipped: convex shapes are tested
  // for containing the origin before a hit counts. An origin lying on a
  // surface hits it (distance 0) when the ray heads in, not when it heads out. Meshes are two-sided
  // surfaces, so they have no inside (a mesh trigger reports bodies touching
  // its surface, not bodies enclosed by it).
  std::optional<WorldRaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                         uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Include) const;
  // One hit per collider (its nearest), sorted by distance.
  std::vector<WorldRaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                          uint32_t layerMask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Include) const;
  // Colliders overlapping the sphere, sorted by id.
  std::vector<WorldOverlapHit> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Include) const;
  // Sweeps a sphere; colliders it overlaps at the start are skipped.
  std::optional<WorldRaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                            uint32_t layerMask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::Include) const;
  // For each particle i, the first collider its sphere meets moving from
  // prev[i] to cur[i]: at most one hit per particle, appended to `out` in
  // particle order, with the contact point on the collider's surface. A
  // radius of 0 casts rays. Triggers are ignored unless asked.
  void CollideParticles(const Vector3* prev, const Vector3* cur, size_t n, float radius, uint32_t layerMask,
                        std::vector<ParticleHit>& out, QueryTriggers triggers = QueryTriggers::Ignore) const;
  void Collide(const Vector3* prev, const Vector3* cur, size_t n, float radius, uint32_t layerMask,
               std::vector<ParticleHit>& out) override {
    CollideParticles(prev, cur, n, radius, layerMask, out);
  }

  const std::string& LastError() const;
  size_t ColliderCount() const;
  size_t BodyCount() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
