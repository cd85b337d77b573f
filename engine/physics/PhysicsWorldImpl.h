#pragma once
// Internal state of PhysicsWorld. Included only by engine/physics sources; it
// is the one place where the physics library's types meet ours.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SlotPool.h"

namespace engine {

namespace physics_detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeTransform(Vector3 p, Quaternion q) { return btTransform(ToBt(q.normalized()), ToBt(p)); }

// What a collision object in the world stands for (its user index 2).
enum ObjectKind : int { kKindCollider = 1, kKindBody = 2 };

struct ColliderRec {
  ColliderDef def;   // shape parameters, flags, layer, owner; pose fields unused after creation
  Vector3 position;  // world pose of a static collider
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btBvhTriangleMeshShape> meshShape;  // unscaled, shared by rescaled wrappers
  std::unique_ptr<btCollisionShape> shape;            // what the world sees, scale baked in
  std::unique_ptr<btCollisionObject> object;          // static collider or trigger riding a body
  bool inWorld = false;
  // Switched off (or riding a switched-off body): its object waits far below
  // the floor, so the broadphase tree around the play never meets it.
  bool parked = false;
  BodyId body;
  btTransform localPose = btTransform::getIdentity();  // relative to the body, without the centre offset
  uint64_t serial = 0;  // creation order: the order its pairs are reported in
};

struct BodyRec {
  BodyDef def;  // mass, kinematic, rotation and gravity flags; pose fields unused after creation
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<uint32_t> colliders;  // attached collider slots, in attach order
  std::vector<uint32_t> children;   // compound child index -> collider slot
  uint32_t layerBits = 0;           // layers of the solid children
  Vector3 kinematicVelocity;
  float ccdRadius = 0;  // units; 0 = no swept motion
  // Joins the solver's world with its first solid collider and stays there
  // until destroyed; switched off, it only stops pairing, moving and being hit.
  bool inWorld = false;
  bool enabled = true;
  // Moved by the solver: on, in its world and with something solid to push.
  bool Simulated() const { return enabled && inWorld && !children.empty(); }
};

// A touching collider pair, `a` made before `b`.
struct Touch {
  ColliderId a, b;
  // Pairs are kept in the order their colliders were made, not by slot:
  // slots are reused in the order earlier objects went, which a resumed
  // game never saw, and the owners hear of their pairs in this order.
  uint64_t serialA = 0, serialB = 0;
  uint64_t ownerA = 0, ownerB = 0;
  uint32_t tagA = 0, tagB = 0;
  int layerA = 0, layerB = 0;
  bool triggerA = false, triggerB = false;
  float distance = 0;
  Vector3 point, normal;
};

// Resolved candidate of a query, before it becomes a public hit.
struct QueryHit {
  uint32_t collider = 0;
  float fraction = 1.0f;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 1, 0};
};

// Distance from a point (in the shape's own space) to a box, sphere or
// capsule; 0 inside. Other shapes report +infinity.
float DistanceToConvex(const btCollisionShape* shape, const btVector3& localPoint);

}  // namespace physics_detail

struct PhysicsWorld::Impl : btOverlapFilterCallback {
  Impl();
  ~Impl() override;

  // Broadphase pair rule: layers, static pairs, pairs inside one body.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  struct ObjClass {
    bool valid = false;
    bool trigger = false;
    bool dynamic = false;
    bool isStatic = false;
    int body = -1;
    uint32_t layers = 0;
  };
  ObjClass Classify(const btCollisionObject* obj) const;
  // Switched on itself and riding no switched-off body.
  bool Live(const physics_detail::ColliderRec& c) const;
  bool LayersCollide(uint32_t layersA, uint32_t layersB) const;

  // Collider slot a contact or query result refers to; -1 when none.
  int ResolveCollider(const btCollisionObject* obj, int childIndex) const;
  btTransform ColliderWorldTransform(uint32_t slot) const;
  btTransform CenterOffset(const physics_detail::ColliderRec& c) const;
  bool Queryable(const physics_detail::ColliderRec& c, uint32_t mask, QueryTriggers triggers) const;
  bool ObjectQueryable(const btCollisionObject* obj, uint32_t mask, QueryTriggers triggers) const;
  ColliderId IdOf(uint32_t slot) const { return {slot, colliders.GenerationAt(slot)}; }

  // Shapes and world membership.
  bool Validate(const ColliderDef& def);
  std::unique_ptr<btCollisionShape> MakeShape(physics_detail::ColliderRec& c, uint32_t slot, Vector3 scale);
  // Joining and leaving the library's world costs heap blocks (broadphase
  // proxies and tree nodes), so objects join once and stay: switching one off
  // or on only drops or re-finds its pairs, which allocates nothing.
  void AddObject(btCollisionObject* obj);
  void RemoveObject(btCollisionObject* obj);
  void DropPairs(btCollisionObject* obj);
  void FindPairs(btCollisionObject* obj);  // at its current bounds, even if they did not change
  void RefreshObject(btCollisionObject* obj);  // drops and re-finds its pairs
  // Drops a collider's pairs and puts its object where its state says: at its
  // pose with its pairs found again when live, else in the parking lot.
  void Resettle(physics_detail::ColliderRec& c);
  btTransform PoseOf(const physics_detail::ColliderRec& c) const;  // where its object stands when live
  void PlaceStatic(physics_detail::ColliderRec& c);
  void MakeRider(physics_detail::ColliderRec& c);
  void MakeStatic(physics_detail::ColliderRec& c);
  void UpdateMembership(physics_detail::ColliderRec& c);  // in world iff not inside a compound
  // Refills the body's compound from its switched-on solid colliders, in place.
  void RebuildBody(uint32_t bodySlot);
  // The solver integrates a body only while it is Simulated().
  void UpdateSimulation(physics_detail::BodyRec& b);
  void ApplyMassProps(physics_detail::BodyRec& b);
  void SyncRiders(physics_detail::BodyRec& b, bool updateAabb);
  void Detach(uint32_t colliderSlot);

  // Stepping.
  void ClampFastMotion(uint32_t bodySlot, const btVector3& from);
  void GatherEvents();
  // Called as a collider is made: room for the pairs and events of the
  // busiest step to come.
  void ReserveEventRoom();

  // Queries.
  std::optional<physics_detail::QueryHit> RayClosest(const btVector3& from, const btVector3& to, uint32_t mask,
                                                     QueryTriggers triggers) const;
  std::optional<physics_detail::QueryHit> SweepClosest(const btVector3& from, const btVector3& to, float radius,
                                                       uint32_t mask, QueryTriggers triggers) const;
  WorldRaycastHit MakeHit(const physics_detail::QueryHit& h, float length, float skin) const;

  void Fail(const std::string& message);

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btEmptyShape emptyShape;

  physics_detail::SlotPool<physics_detail::ColliderRec> colliders;
  physics_detail::SlotPool<physics_detail::BodyRec> bodies;
  std::array<uint32_t, kPhysicsLayerCount> layerRows{};  // bit j of row i: layers i and j touch
  Vector3 gravity;
  std::vector<physics_detail::Touch> touches;  // sorted by (a, b)
  std::vector<physics_detail::Touch> touchesScratch;  // the list being gathered; swapped with touches
  std::vector<PhysicsEvent> events;
  std::vector<std::pair<uint32_t, btVector3>> swept;  // a step's fast bodies and where they started
  std::string lastError;
  uint64_t nextSerial = 0;
};

}  // namespace engine
