// Keeping the world in step with the components: registration, attachment of
// colliders to bodies, pose sync before a step and write-back after it.

#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Child colliders are compared relative to their body, which is recomputed
// from transforms each step; rounding must not count as a move.
constexpr float kRelativeTolerance = 1e-5f;

bool Near(Vector3 a, Vector3 b) {
  return std::fabs(a.x - b.x) <= kRelativeTolerance && std::fabs(a.y - b.y) <= kRelativeTolerance &&
         std::fabs(a.z - b.z) <= kRelativeTolerance;
}
bool Near(Quaternion a, Quaternion b) {
  return std::fabs(std::fabs(Quaternion::Dot(a, b)) - 1.0f) <= kRelativeTolerance;
}

struct Pose {
  Vector3 position;
  Quaternion rotation;
};

Pose RelativeTo(const Transform* body, const Transform* t) {
  const Quaternion inv = body->rotation().inverse();
  return {inv * (t->position() - body->position()), inv * t->rotation()};
}

std::string ColliderName(const Collider* c) { return c->gameObject()->name() + "/" + c->TypeName(); }

}  // namespace

PhysicsSystem* PhysicsSystem::Get() {
  static PhysicsSystem system;
  return &system;
}

PhysicsSystem::PhysicsSystem() : _world(std::make_unique<PhysicsWorld>()) { _instance = this; }

PhysicsSystem::~PhysicsSystem() { _instance = nullptr; }

uint32_t PhysicsSystem::TagId(const std::string& tag) { return Tag(tag).id(); }

Collider* PhysicsSystem::FindCollider(ColliderId id) const {
  if (id.index >= _bySlot.size()) return nullptr;
  Collider* c = _bySlot[id.index];
  return c && c->_handle == id ? c : nullptr;
}

// ------------------------------------------------------------ registration

bool PhysicsSystem::CreateWorldCollider(Collider* c) {
  const ColliderId old = c->_handle;
  c->_handle = {};
  GameObject* go = c->gameObject();
  Transform* t = go->transform();
  ColliderDef def;
  c->FillShape(def);
  def.name = ColliderName(c);
  def.isTrigger = c->_isTrigger;
  def.center = c->_center;
  def.layer = go->layer();
  def.owner = PackObjectId(go->id());
  def.tag = go->tagId().id();
  def.enabled = c->_enabledInWorld;
  def.position = t->position();
  def.rotation = t->rotation();
  def.scale = t->lossyScale();
  c->_shapeDirty = false;
  c->_rigidbody = nullptr;
  c->_poseRelative = false;
  c->_lastPosition = def.position;
  c->_lastRotation = def.rotation;
  c->_lastScale = def.scale;
  c->_lastLayer = def.layer;
  c->_lastTag = go->tagId();
  // A mesh collider waits quietly for SetMesh.
  if (def.shape == ColliderShape::Mesh && !def.mesh) {
    _world->DestroyCollider(old);
    return false;
  }
  // A collider rebuilt for a new shape keeps its place among the pairs.
  c->_handle = _world->ReplaceCollider(old, def);
  if (!c->_handle.valid()) return false;  // the world has logged why, naming the collider
  if (_bySlot.size() <= c->_handle.index) _bySlot.resize(c->_handle.index + 1, nullptr);
  _bySlot[c->_handle.index] = c;
  _structureDirty = true;
  return true;
}

void PhysicsSystem::AddCollider(Collider* c) {
  if (c->_registered) return;
  c->_registered = true;
  c->_enabledInWorld = c->isActiveAndEnabled();
  _colliders.push_back(c);
  CreateWorldCollider(c);
}

void PhysicsSystem::RemoveCollider(Collider* c) {
  if (!c->_registered) return;
  if (c->_handle.valid()) {
    if (c->_handle.index < _bySlot.size()) _bySlot[c->_handle.index] = nullptr;
    _world->DestroyCollider(c->_handle);
  }
  c->_handle = {};
  c->_rigidbody = nullptr;
  c->_registered = false;
  std::erase(_colliders, c);
  ClearIfEmpty();
}

void PhysicsSystem::SetColliderActive(Collider* c, bool active) {
  c->_enabledInWorld = active;
  if (!c->_handle.valid()) return;
  // A body parked with its object and switched off before the object came
  // back gets no OnEnable: it leaves as a disabled body does, and this
  // collider stands on its own.
  if (Rigidbody* rb = c->_rigidbody; active && rb && rb->_parked && !rb->enabled()) RemoveBody(rb);
  _world->SetColliderEnabled(c->_handle, active);
  // A static collider moved while switched off is found where it now stands.
  if (active && !c->_rigidbody) {
    Transform* t = c->transform();
    c->_lastPosition = t->position();
    c->_lastRotation = t->rotation();
    c->_lastScale = t->lossyScale();
    _world->SetColliderPose(c->_handle, c->_lastPosition, c->_lastRotation, c->_lastScale);
  }
}

void PhysicsSystem::AddBody(Rigidbody* rb) {
  if (rb->_registered) {
    if (rb->_parked) UnparkBody(rb);
    return;
  }
  Transform* t = rb->transform();
  BodyDef def;
  def.name = rb->gameObject()->name();
  def.position = t->position();
  def.rotation = t->rotation();
  def.velocity = rb->_velocity;
  def.mass = rb->_mass;
  def.kinematic = rb->_isKinematic;
  def.freezeRotation = rb->_freezeRotation;
  def.useGravity = rb->_useGravity;
  rb->_handle = _world->CreateBody(def);
  if (!rb->_handle.valid()) return;  // logged by the world
  rb->_registered = true;
  rb->_hasMove = false;
  rb->_lastPosition = def.position;
  rb->_lastRotation = def.rotation;
  _bodies.push_back(rb);
  _structureDirty = true;
}

void PhysicsSystem::ParkBody(Rigidbody* rb) {
  if (!rb->_registered || rb->_parked) return;
  _world->SetBodyEnabled(rb->_handle, false);
  rb->_parked = true;
  rb->_velocity = Vector3::zero();
  rb->_hasMove = false;
}

void PhysicsSystem::UnparkBody(Rigidbody* rb) {
  // Wherever game code put the object while it was away.
  Transform* t = rb->transform();
  rb->_lastPosition = t->position();
  rb->_lastRotation = t->rotation();
  _world->SetBodyPose(rb->_handle, rb->_lastPosition, rb->_lastRotation);
  _world->SetBodyEnabled(rb->_handle, true);
  rb->_parked = false;
}

void PhysicsSystem::RemoveBody(Rigidbody* rb) {
  if (!rb->_registered) return;
  rb->_parked = false;
  // The world leaves the colliders standing as static ones where they are.
  for (Collider* c : _colliders) {
    if (c->_rigidbody != rb) continue;
    c->_rigidbody = nullptr;
    c->_poseRelative = false;
  }
  _world->DestroyBody(rb->_handle);
  rb->_handle = {};
  rb->_velocity = Vector3::zero();
  rb->_hasMove = false;
  rb->_registered = false;
  std::erase(_bodies, rb);
  _structureDirty = true;
  ClearIfEmpty();
}

void PhysicsSystem::ClearIfEmpty() {
  // A world that has seen other objects pairs them in another order; starting
  // afresh when the last object leaves (a test reset, a scene change) makes
  // each run repeat exactly.
  if (!_colliders.empty() || !_bodies.empty() || _delivering > 0) return;
  if (_world->ColliderCount() == 0 && _world->BodyCount() == 0 && _bySlot.empty()) return;
  _world->Clear();
  _bySlot.clear();
}

// ------------------------------------------------------------ before the step

void PhysicsSystem::SyncBodies() {
  for (Rigidbody* rb : _bodies) {
    if (rb->_parked) continue;
    Transform* t = rb->transform();
    if (rb->_hasMove) {
      rb->_hasMove = false;
      _world->MoveBody(rb->_handle, rb->_movePosition, rb->_moveRotation);
    } else {
      const Vector3 p = t->position();
      const Quaternion q = t->rotation();
      if (p != rb->_lastPosition || q != rb->_lastRotation) {
        _world->SetBodyPose(rb->_handle, p, q);
        rb->_lastPosition = p;
        rb->_lastRotation = q;
      }
    }
    rb->_preStepVelocity = _world->GetLinearVelocity(rb->_handle);
  }
}

void PhysicsSystem::ResolveAttachments() {
  _structureDirty = false;
  for (Collider* c : _colliders) {
    if (!c->_handle.valid()) continue;
    Rigidbody* want = nullptr;
    if (c->_rigidbody && !_world->GetColliderBody(c->_handle).valid()) c->_rigidbody = nullptr;
    if (auto* rb = c->gameObject()->GetComponentInParent<Rigidbody>(); rb && rb->_registered) want = rb;
    ColliderDef probe;
    c->FillShape(probe);
    if (probe.shape == ColliderShape::Mesh) want = nullptr;
    if (want == c->_rigidbody) continue;
    if (c->_rigidbody) _world->DetachCollider(c->_handle);
    c->_rigidbody = nullptr;
    c->_poseRelative = false;
    Transform* t = c->transform();
    c->_lastPosition = t->position();
    c->_lastRotation = t->rotation();
    c->_lastScale = t->lossyScale();
    _world->SetColliderPose(c->_handle, c->_lastPosition, c->_lastRotation, c->_lastScale);
    if (!want) continue;
    if (!_world->AttachCollider(want->_handle, c->_handle)) {
      Log::Error("physics: " + ColliderName(c) + " cannot join the body of '" + want->gameObject()->name() +
                 "': " + _world->LastError());
      continue;
    }
    c->_rigidbody = want;
    c->_poseRelative = true;
    const Pose rel = RelativeTo(want->transform(), t);
    c->_lastPosition = rel.position;
    c->_lastRotation = rel.rotation;
  }
}

void PhysicsSystem::SyncColliders() {
  for (Collider* c : _colliders) {
    GameObject* go = c->gameObject();
    if (!c->_handle.valid()) {
      // Refused by the world (a bad layer, say): try again once the layer changes.
      if (go->layer() != c->_lastLayer) c->_shapeDirty = _shapesDirty = true;
      continue;
    }
    if (!c->_enabledInWorld) continue;
    if (go->layer() != c->_lastLayer) {
      c->_lastLayer = go->layer();
      _world->SetColliderLayer(c->_handle, c->_lastLayer);
    }
    if (go->tagId() != c->_lastTag) {
      c->_lastTag = go->tagId();
      _world->SetColliderTag(c->_handle, c->_lastTag.id());
    }
    Transform* t = go->transform();
    if (c->_rigidbody) {
      Transform* bodyT = c->_rigidbody->transform();
      if (bodyT == t) continue;  // rides at the body's origin for good
      const Pose rel = RelativeTo(bodyT, t);
      const Vector3 s = t->lossyScale();
      if (Near(rel.position, c->_lastPosition) && Near(rel.rotation, c->_lastRotation) && Near(s, c->_lastScale))
        continue;
      c->_lastPosition = rel.position;
      c->_lastRotation = rel.rotation;
      c->_lastScale = s;
      _world->SetColliderPose(c->_handle, t->position(), t->rotation(), s);
    } else {
      const Vector3 p = t->position();
      const Quaternion q = t->rotation();
      const Vector3 s = t->lossyScale();
      if (p == c->_lastPosition && q == c->_lastRotation && s == c->_lastScale) continue;
      c->_lastPosition = p;
      c->_lastRotation = q;
      c->_lastScale = s;
      _world->SetColliderPose(c->_handle, p, q, s);
    }
  }
}

void PhysicsSystem::FlushPending() {
  if (_shapesDirty) {
    _shapesDirty = false;
    for (size_t i = 0; i < _colliders.size(); ++i) {
      Collider* c = _colliders[i];
      if (!c->_shapeDirty) continue;
      if (c->_handle.valid()) _bySlot[c->_handle.index] = nullptr;
      CreateWorldCollider(c);  // in the old one's place
    }
  }
  if (_structureDirty) ResolveAttachments();
}

void PhysicsSystem::SyncToWorld() {
  SyncBodies();
  FlushPending();
  SyncColliders();
}

// ------------------------------------------------------------ the step

void PhysicsSystem::WriteBack() {
  for (Rigidbody* rb : _bodies) {
    if (rb->_parked) continue;
    const Vector3 p = _world->GetBodyPosition(rb->_handle);
    const Quaternion q = _world->GetBodyRotation(rb->_handle);
    if (p == rb->_lastPosition && q == rb->_lastRotation) continue;
    Transform* t = rb->transform();
    t->SetPositionAndRotation(p, q);
    // What the transform reports, so only a move by game code counts as a teleport.
    rb->_lastPosition = t->position();
    rb->_lastRotation = t->rotation();
  }
}

void PhysicsSystem::FixedStep(float dt) {
  SyncToWorld();
  _world->Step(dt);
  WriteBack();
  DeliverEvents();
}

}  // namespace engine
