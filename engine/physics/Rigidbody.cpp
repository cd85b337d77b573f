/*
 * Keeps the body's settings in the component's own fields and forwards each change to the physics
 * world while the handle is valid. Without a body, settings and velocity wait in the fields, but
 * angular velocity and forces are dropped. Moves are only recorded here; enabling, disabling and
 * destroying pass the component to PhysicsSystem.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
PhysicsWorld& W() { return PhysicsSystem::Get()->world(); }
}  // namespace

Rigidbody::~Rigidbody() {
  // With no system left, or the component not registered, there is nothing to remove.
  if (PhysicsSystem* sys = PhysicsSystem::Existing(); sys && _registered) sys->RemoveBody(this);
}

void Rigidbody::set_mass(float m) {
  // Written as !(m > 0) so that NaN is refused along with zero and negatives.
  if (!(m > 0)) return;
  _mass = m;
  if (_handle.valid()) W().SetMass(_handle, m);
}

void Rigidbody::set_isKinematic(bool k) {
  _isKinematic = k;
  if (_handle.valid()) W().SetKinematic(_handle, k);
}

void Rigidbody::set_useGravity(bool g) {
  _useGravity = g;
  if (_handle.valid()) W().SetUseGravity(_handle, g);
}

void Rigidbody::set_freezeRotation(bool f) {
  _freezeRotation = f;
  if (_handle.valid()) W().SetFreezeRotation(_handle, f);
}

Vector3 Rigidbody::velocity() const { return _handle.valid() ? W().GetLinearVelocity(_handle) : _velocity; }

void Rigidbody::set_velocity(Vector3 v) {
  _velocity = v;
  if (_handle.valid()) W().SetLinearVelocity(_handle, v);
}

Vector3 Rigidbody::angularVelocity() const {
  return _handle.valid() ? W().GetAngularVelocity(_handle) : Vector3::zero();
}

void Rigidbody::set_angularVelocity(Vector3 w) {
  if (_handle.valid()) W().SetAngularVelocity(_handle, w);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (_handle.valid()) W().AddForce(_handle, force, mode);
}

void Rigidbody::MovePosition(Vector3 p) {
  // The first recorded move takes the other half of the pose from the current one, so moving alone
  // keeps the rotation; a MoveRotation still waiting is kept.
  if (!_hasMove) _moveRotation = rotation();
  _hasMove = true;
  _movePosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
  if (!_hasMove) _movePosition = position();
  _hasMove = true;
  _moveRotation = q.normalized();
}

Vector3 Rigidbody::position() const { return _handle.valid() ? W().GetBodyPosition(_handle) : transform()->position(); }

Quaternion Rigidbody::rotation() const {
  return _handle.valid() ? W().GetBodyRotation(_handle) : transform()->rotation();
}

void Rigidbody::Serialize(Archive& ar) {
  ar("mass", _mass)("isKinematic", _isKinematic)("useGravity", _useGravity)("freezeRotation", _freezeRotation);
  if (ar.IsReading() && !(_mass > 0)) {
    ar.Fail("mass must be above 0, found " + std::to_string(_mass));
    _mass = 1.0f;
  }
}

void Rigidbody::OnEnable() { PhysicsSystem::Get()->AddBody(this); }
void Rigidbody::OnDisable() {
  PhysicsSystem* sys = PhysicsSystem::Get();
  // The object's active state tells a disabled component from an object made inactive.
  if (gameObject()->activeInHierarchy()) {
    sys->RemoveBody(this);
  } else {
    sys->ParkBody(this);
  }
}
void Rigidbody::OnDestroy() { PhysicsSystem::Get()->RemoveBody(this); }

}  // namespace engine
