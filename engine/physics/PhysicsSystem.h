#pragma once
// The physics service of the frame: owns the PhysicsWorld, keeps it in step
// with the collider and rigidbody components, and hands the world's pair
// events to the behaviours of both objects after every fixed step.
//
// A fixed step: bodies follow teleported transforms (or their MovePosition),
// colliders follow moved transforms, layer and tag changes; the world steps;
// bodies write their pose back; events go out in the world's pair order,
// to side a's object, then side b's.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsSystem : public WorldSystem {
 public:
  // The one service (made on first use; it steps only once installed).
  static PhysicsSystem* Get();
  // The service if it is alive (null once torn down at exit), for destructors.
  static PhysicsSystem* Existing() { return _instance; }
  ~PhysicsSystem() override;

  // The world itself, for particle collisions (it is a ParticleCollisionQuery) and tools.
  PhysicsWorld& world() { return *_world; }

  void FixedStep(float dt) override;

  // The collider component standing for a world collider, or null.
  Collider* FindCollider(ColliderId id) const;
  // The number the world carries for a tag name (engine::Tag's).
  uint32_t TagId(const std::string& tag);

  // Called by the components.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void SetColliderActive(Collider* c, bool active);
  void AddBody(Rigidbody* rb);  // also brings a parked body back
  void RemoveBody(Rigidbody* rb);
  void ParkBody(Rigidbody* rb);
  void MarkStructureDirty() { _structureDirty = true; }
  void MarkShapesDirty() { _shapesDirty = _structureDirty = true; }
  // Brings every pose, layer and tag into the world now (queries right after a teleport see it).
  void SyncToWorld();
  // Rebuilds resized colliders and joins new ones to their bodies; queries call it
  // so that a collider set up this frame is hit as set up. Cheap when nothing changed.
  void FlushPending();

 private:
  PhysicsSystem();
  bool CreateWorldCollider(Collider* c);
  void ResolveAttachments();
  void UnparkBody(Rigidbody* rb);
  void SyncBodies();
  void SyncColliders();
  void WriteBack();
  void DeliverEvents();
  void DeliverSide(const PhysicsEvent& e, ColliderId self, ColliderId other, bool selfIsA);
  void ClearIfEmpty();

  static inline PhysicsSystem* _instance = nullptr;
  std::unique_ptr<PhysicsWorld> _world;
  std::vector<Collider*> _colliders;  // registration order: the order of every sync pass
  std::vector<Rigidbody*> _bodies;
  std::vector<Collider*> _bySlot;  // world collider index -> component
  std::vector<PhysicsEvent> _events;
  bool _structureDirty = false;
  bool _shapesDirty = false;
  int _delivering = 0;
};

}  // namespace engine
