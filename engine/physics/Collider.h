#pragma once
// Base of the collider components. A collider stands in the physics world
// while it is enabled on an active object; on a child of a Rigidbody's object
// it rides that body, yet still reports to its own object's behaviours. Its
// layer and tag are its object's, followed at every fixed step.

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Behaviour {
  ENGINE_COMPONENT(Collider)
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void set_isTrigger(bool trigger);
  Vector3 center() const { return _center; }  // local offset of the shape, scaled with the object
  void set_center(Vector3 c);

  // The body this collider rides (its own object's or the nearest parent's), or null.
  Rigidbody* attachedRigidbody() const { return _rigidbody; }
  ColliderId handle() const { return _handle; }

  void Serialize(Archive& ar) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Shape fields of the definition (shape kind, sizes, mesh); the rest is filled by the system.
  virtual void FillShape(ColliderDef& def) const = 0;
  // Size changes rebuild the world collider at the next fixed step.
  void MarkShapeDirty();

 private:
  friend class PhysicsSystem;
  bool _isTrigger = false;
  Vector3 _center;

  // Kept by PhysicsSystem.
  ColliderId _handle;
  Rigidbody* _rigidbody = nullptr;
  bool _registered = false;
  bool _shapeDirty = false;
  bool _enabledInWorld = false;
  bool _poseRelative = false;  // cached pose is relative to the body's object
  Vector3 _lastPosition;
  Quaternion _lastRotation;
  Vector3 _lastScale;
  int _lastLayer = 0;
  Tag _lastTag;
};

}  // namespace engine
