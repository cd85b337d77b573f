/*
 * Ties the component's life to the physics system: enabling registers the collider once and then
 * makes it active, disabling only switches it off, and destruction takes it out again. Property
 * changes touch no world shape directly. They set a dirty flag, which a registered collider also
 * reports to the system.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider::~Collider() {
  // Objects freed without their OnDestroy (never woken ones are never registered).
  if (PhysicsSystem* sys = PhysicsSystem::Existing(); sys && _registered) sys->RemoveCollider(this);
}

void Collider::set_isTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  MarkShapeDirty();
}

void Collider::set_center(Vector3 c) {
  if (_center == c) return;
  _center = c;
  MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
  _shapeDirty = true;
  if (_registered) PhysicsSystem::Get()->MarkShapesDirty();
}

void Collider::Serialize(Archive& ar) {
  ar("isTrigger", _isTrigger)("center", _center);
  // Reading fills the fields without going through the setters, so the shape is marked here.
  if (ar.IsReading()) MarkShapeDirty();
}

void Collider::OnEnable() {
  PhysicsSystem* sys = PhysicsSystem::Get();
  if (!_registered) sys->AddCollider(this);
  sys->SetColliderActive(this, true);
}

void Collider::OnDisable() {
  if (_registered) PhysicsSystem::Get()->SetColliderActive(this, false);
}

void Collider::OnDestroy() {
  if (_registered) PhysicsSystem::Get()->RemoveCollider(this);
}

}  // namespace engine
