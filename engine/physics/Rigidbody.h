#pragma once
// A moving body for its object's colliders and those of its children. Dynamic
// bodies are moved by the solver (velocity, forces, contacts) and write their
// pose back to the transform after each fixed step; kinematic ones go where
// the game puts them. Moving the transform from game code teleports the body.
// On an object made inactive (a pooled bullet put away) the body is parked:
// it keeps its colliders and its place in the world, touches nothing, and on
// activation comes back without being rebuilt. The component disabled on an
// active object takes the body out of the world, leaving its colliders
// standing as static ones. Either way it starts again at its transform at rest.

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;

class Rigidbody : public Behaviour {
  ENGINE_COMPONENT(Rigidbody)
 public:
  ~Rigidbody() override;

  float mass() const { return _mass; }  // kg, > 0
  void set_mass(float m);
  bool isKinematic() const { return _isKinematic; }
  void set_isKinematic(bool k);
  bool useGravity() const { return _useGravity; }
  void set_useGravity(bool g);
  bool freezeRotation() const { return _freezeRotation; }
  void set_freezeRotation(bool f);

  Vector3 velocity() const;  // units/s
  void set_velocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians/s
  void set_angularVelocity(Vector3 w);
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  // Kinematic bodies travel there during the next step, pushing dynamic
  // bodies in the way; dynamic bodies are placed there.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);
  // The body's pose in the world (the transform's while it has no body).
  Vector3 position() const;
  Quaternion rotation() const;

  BodyId handle() const { return _handle; }
  // Velocity at the start of the last fixed step (units/s), before contacts changed it.
  Vector3 preStepVelocity() const { return _preStepVelocity; }

  void Serialize(Archive& ar) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  float _mass = 1.0f;
  bool _isKinematic = false;
  bool _useGravity = false;
  bool _freezeRotation = true;

  // Kept by PhysicsSystem.
  BodyId _handle;
  bool _registered = false;
  bool _parked = false;  // switched off in the world while its object is inactive
  Vector3 _velocity;  // applied when the body is made
  Vector3 _preStepVelocity;
  bool _hasMove = false;
  Vector3 _movePosition;
  Quaternion _moveRotation;
  Vector3 _lastPosition;  // the pose last written to or read from the transform
  Quaternion _lastRotation;
};

}  // namespace engine
