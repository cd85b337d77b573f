// Bodies: compounds of their solid colliders, mass and motion settings, riders.

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Derives the solver's view of the body from its definition: kinematic flag, mass, inertia,
// gravity and sweep radius. It has to run after a change to any of these settings and after the
// solid children change, because inertia and radius are computed from the compound.
void PhysicsWorld::Impl::ApplyMassProps(BodyRec& b) {
  btRigidBody& rb = *b.rb;
  const btVector3 zero(0, 0, 0);
  if (b.def.kinematic) {
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass becomes zero inverse mass, so no contact or force can push the body. The real
    // value stays in def.mass for the time it turns dynamic again.
    rb.setMassProps(0, zero);
  } else {
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia = zero;
    // Zero inertia becomes zero inverse inertia, so a frozen body takes up no spin from torque. A
    // body without children has no shape to compute inertia from.
    if (!b.def.freezeRotation && !b.children.empty()) b.compound->calculateLocalInertia(b.def.mass, inertia);
    rb.setMassProps(b.def.mass, inertia);
  }
  rb.setAngularFactor(b.def.freezeRotation ? 0.0f : 1.0f);
  // Bullet caches the inverse inertia in world axes, and setMassProps changes only the local one.
  rb.updateInertiaTensor();
  // setGravity stores a force, acceleration times the current mass, so it must come after
  // setMassProps. A new mass therefore needs this call again too.
  rb.setGravity(b.def.useGravity && !b.def.kinematic ? ToBt(gravity) : zero);
  b.ccdRadius = 0;
  if (b.def.continuous && !b.def.kinematic && !b.children.empty()) {
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // The smallest half size of the compound's bounds: a box of 2 x 0.5 x 1 has halves 1, 0.25 and
    // 0.5, giving a radius of 0.25.
    b.ccdRadius = half[half.minAxis()];
  }
  // The library's own swept motion handles convex shapes only; ours are
  // compounds, so the step does its own sweep (ClampFastMotion).
  rb.setCcdMotionThreshold(0);
}

// Refills the compound from the body's enabled solid colliders and brings the rigid body in line
// with it. Entry i of b.children is the collider slot of compound child i; ResolveCollider and
// SetColliderPose rely on the two lists matching.
void PhysicsWorld::Impl::RebuildBody(uint32_t bodySlot) {
  BodyRec& b = *bodies.At(bodySlot);
  // Refilled in place: the compound and the lists keep their storage, so a
  // collider switched off and on again costs no heap block.
  btCompoundShape& compound = *b.compound;
  // Bullet fills the gap of a removed child with the last one, so going from the end moves
  // nothing.
  for (int i = compound.getNumChildShapes() - 1; i >= 0; --i) compound.removeChildShapeByIndex(i);
  b.children.clear();
  b.layerBits = 0;
  const ColliderRec* first = nullptr;
  for (uint32_t slot : b.colliders) {
    const ColliderRec& c = *colliders.At(slot);
    if (!c.def.enabled || c.def.isTrigger) continue;
    compound.addChildShape(c.localPose * CenterOffset(c), c.shape.get());
    b.children.push_back(slot);
    b.layerBits |= LayerBit(c.def.layer);
    // A rigid body has a single friction and restitution, so the first enabled solid collider in
    // attach order decides them for the whole body.
    if (first == nullptr) first = &c;
  }
  compound.recalculateLocalAabb();
  // Pairs hold algorithms made for the old shape.
  if (b.inWorld) DropPairs(b.rb.get());
  b.rb->setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(&emptyShape) : &compound);
  b.rb->setFriction(first ? first->def.friction : 0.0f);
  b.rb->setRestitution(first ? first->def.restitution : 0.0f);
  ApplyMassProps(b);
  UpdateSimulation(b);
  // Without solid colliders nothing can touch the body: the step moves it
  // itself, which keeps trigger-only bullets out of the broadphase.
  if (b.children.empty()) return;
  // Levels the two poses, since a difference between them would be read as velocity on a kinematic
  // body.
  b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
  if (b.inWorld) {
    // The pairs were dropped above, so a body already in the world looks for them again with its
    // new shape. A disabled one gets them back in SetBodyEnabled.
    if (b.enabled) FindPairs(b.rb.get());
    return;
  }
  AddObject(b.rb.get());
  b.inWorld = true;
  UpdateSimulation(b);
}

// setActivationState leaves an object alone once it is in either of the two states used here, so
// switching between them needs the forced call.
void PhysicsWorld::Impl::UpdateSimulation(BodyRec& b) {
  b.rb->forceActivationState(b.Simulated() ? DISABLE_DEACTIVATION : DISABLE_SIMULATION);
}

// Triggers on a body are world objects of their own, not children of the compound, so they have to
// be moved by hand whenever the body's pose changes. Solid colliders are skipped because the
// compound carries them.
void PhysicsWorld::Impl::SyncRiders(BodyRec& b, bool updateAabb) {
  const btTransform& bodyT = b.rb->getWorldTransform();
  for (uint32_t slot : b.colliders) {
    ColliderRec& c = *colliders.At(slot);
    if (!c.def.isTrigger || c.parked) continue;
    // Body pose, then the collider's pose relative to it, then the center. With no rotation, a
    // body at (10, 0, 0), a localPose at (0, 2, 0) and a scaled center of (0, 0, 1) put the
    // trigger at (10, 2, 1).
    const btTransform t = bodyT * c.localPose * CenterOffset(c);
    c.object->setWorldTransform(t);
    c.object->setInterpolationWorldTransform(t);
    if (updateAabb && c.inWorld) world->updateSingleAabb(c.object.get());
  }
}

// Turns a riding collider back into a static one at the place it has now. Nothing happens when it
// has no living body.
void PhysicsWorld::Impl::Detach(uint32_t colliderSlot) {
  ColliderRec& c = *colliders.At(colliderSlot);
  BodyRec* b = bodies.Get(c.body.index, c.body.generation);
  if (b == nullptr) return;
  const uint32_t bodySlot = c.body.index;
  // Must be read while the body and localPose are still in the record. The center offset is left
  // out, because PlaceStatic adds it to the stored pose.
  const btTransform t = b->rb->getWorldTransform() * c.localPose;
  c.position = FromBt(t.getOrigin());
  c.rotation = FromBt(t.getRotation());
  std::erase(b->colliders, colliderSlot);
  // Cleared before UpdateMembership, which keeps a solid collider's own object out of the world as
  // long as a body is set.
  c.body = {};
  c.localPose = btTransform::getIdentity();
  MakeStatic(c);
  PlaceStatic(c);
  UpdateMembership(c);
  Resettle(c);
  // A trigger was never part of the compound, so only a solid collider leaves something to
  // rebuild.
  if (!c.def.isTrigger) RebuildBody(bodySlot);
}

// --- public ---------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  Impl& w = *impl_;
  // Kinematic bodies need a positive mass as well, since SetKinematic can make them dynamic later
  // and AddForce then divides by it.
  if (!std::isfinite(def.mass) || def.mass <= 0) {
    w.Fail(fmt::format("body '{}': mass {} must be > 0", def.name, def.mass));
    return {};
  }
  if (!Finite(def.position) || !Finite(def.velocity)) {
    w.Fail(fmt::format("body '{}': position and velocity must be finite", def.name));
    return {};
  }
  const auto [slot, generation] = w.bodies.Add();
  BodyRec& b = *w.bodies.At(slot);
  b.def = def;
  // The body starts on the shared empty shape, as it has no colliders yet. There is no motion
  // state, so the pose lives in the rigid body's own world transform.
  btRigidBody::btRigidBodyConstructionInfo info(def.mass, nullptr, &w.emptyShape, btVector3(0, 0, 0));
  info.m_startWorldTransform = MakeTransform(def.position, def.rotation);
  info.m_friction = 0;
  info.m_restitution = 0;
  b.rb = std::make_unique<btRigidBody>(info);
  // These two indices lead from a Bullet object back to its record: the second tells a body from a
  // collider, the first is the slot in that table.
  b.rb->setUserIndex(static_cast<int>(slot));
  b.rb->setUserIndex2(kKindBody);
  // Gravity is ours to give per body; re-adding to the world must not reset it.
  b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.rb->forceActivationState(DISABLE_DEACTIVATION);
  b.compound = std::make_unique<btCompoundShape>(false, 0);
  w.ApplyMassProps(b);
  if (def.kinematic) {
    // A kinematic body's velocity is kept in the record and not in the rigid body.
    // SetLinearVelocity and GetLinearVelocity make the same split.
    b.kinematicVelocity = def.velocity;
  } else {
    b.rb->setLinearVelocity(ToBt(def.velocity));
  }
  return {slot, generation};  // joins the solver's world with its first solid collider
}

// Attached colliders outlive their body: each is detached first and stays as a static collider at
// its current pose.
void PhysicsWorld::DestroyBody(BodyId id) {
  Impl& w = *impl_;
  BodyRec* b = w.bodies.Get(id.index, id.generation);
  if (b == nullptr) return;
  // A copy, because Detach erases from b->colliders while the loop runs.
  const std::vector<uint32_t> attached = b->colliders;
  for (uint32_t slot : attached) w.Detach(slot);
  b = w.bodies.At(id.index);
  if (b->inWorld) w.RemoveObject(b->rb.get());
  w.bodies.Remove(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->bodies.Get(id.index, id.generation) != nullptr; }

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
  Impl& w = *impl_;
  BodyRec* b = w.bodies.Get(id.index, id.generation);
  if (b == nullptr || b->enabled == enabled) return;
  b->enabled = enabled;
  if (!enabled) {
    // Motion and gathered forces are thrown away, so a body that is switched on again starts from
    // rest.
    b->kinematicVelocity = {};
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->clearForces();
  } else {
    // A pose change made while the body was off must not count as motion in the first step after
    // it returns.
    b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
  }
  w.UpdateSimulation(*b);
  // The object stays in the world in both cases; only its pairs go and come back.
  if (b->inWorld) {
    if (enabled) {
      w.FindPairs(b->rb.get());
    } else {
      w.DropPairs(b->rb.get());
    }
  }
  for (uint32_t slot : b->colliders) w.Resettle(*w.colliders.At(slot));
}

bool PhysicsWorld::IsBodyEnabled(BodyId id) const {
  const BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  return b != nullptr && b->enabled;
}

// Hands a free collider to a body without moving it. A collider that already has a body is refused
// and must be detached first.
bool PhysicsWorld::AttachCollider(BodyId body, ColliderId collider) {
  Impl& w = *impl_;
  BodyRec* b = w.bodies.Get(body.index, body.generation);
  ColliderRec* c = w.colliders.Get(collider.index, collider.generation);
  if (b == nullptr || c == nullptr) {
    w.Fail("AttachCollider: the body or the collider no longer exists");
    return false;
  }
  if (c->body.valid()) {
    w.Fail(fmt::format("AttachCollider: collider '{}' already belongs to a body", c->def.name));
    return false;
  }
  if (c->def.shape == ColliderShape::Mesh) {
    w.Fail(fmt::format("AttachCollider: collider '{}' is a mesh; meshes stay static", c->def.name));
    return false;
  }
  // The world pose expressed in the body's space, the reverse of what Detach computes. With no
  // rotation, a body at (10, 0, 0) and a collider at (12, 1, 0) give a localPose at (2, 1, 0).
  c->localPose = b->rb->getWorldTransform().inverse() * MakeTransform(c->position, c->rotation);
  c->body = body;
  b->colliders.push_back(collider.index);
  // A trigger keeps its own object in the world and follows the body. A solid collider's object
  // leaves the world, and its shape becomes a child of the compound.
  if (c->def.isTrigger) {
    w.MakeRider(*c);
    w.UpdateMembership(*c);
    w.Resettle(*c);
  } else {
    w.UpdateMembership(*c);
    w.RebuildBody(body.index);
  }
  return true;
}

void PhysicsWorld::DetachCollider(ColliderId collider) {
  if (impl_->colliders.Get(collider.index, collider.generation) == nullptr) return;
  impl_->Detach(collider.index);
}

void PhysicsWorld::SetBodyPose(BodyId id, Vector3 position, Quaternion rotation) {
  Impl& w = *impl_;
  BodyRec* b = w.bodies.Get(id.index, id.generation);
  if (b == nullptr) return;
  if (!Finite(position)) {
    w.Fail(fmt::format("SetBodyPose: body '{}' got a non-finite position", b->def.name));
    return;
  }
  const btTransform t = MakeTransform(position, rotation);
  b->rb->setWorldTransform(t);
  b->rb->setInterpolationWorldTransform(t);  // a teleport, not a motion: no inferred speed
  // Setting the transform does not move the bounds in the broadphase, so they are refreshed here.
  if (b->inWorld) w.world->updateSingleAabb(b->rb.get());
  w.SyncRiders(*b, true);
}

void PhysicsWorld::MoveBody(BodyId id, Vector3 position, Quaternion rotation) {
  Impl& w = *impl_;
  BodyRec* b = w.bodies.Get(id.index, id.generation);
  if (b == nullptr) return;
  // Only a kinematic body has its velocity read from the change of pose. A dynamic one is
  // teleported and keeps the velocity it had.
  if (!b->def.kinematic) {
    SetBodyPose(id, position, rotation);
    return;
  }
  if (!Finite(position)) {
    w.Fail(fmt::format("MoveBody: body '{}' got a non-finite position", b->def.name));
    return;
  }
  // The previous pose stays as the interpolation start: the solver reads the
  // difference as this step's velocity.
  b->rb->setWorldTransform(MakeTransform(position, rotation));
  if (b->inWorld) w.world->updateSingleAabb(b->rb.get());
  w.SyncRiders(*b, true);
}

Vector3 PhysicsWorld::GetBodyPosition(BodyId id) const {
  const BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  return b ? FromBt(b->rb->getWorldTransform().getOrigin()) : Vector3{};
}

Quaternion PhysicsWorld::GetBodyRotation(BodyId id) const {
  const BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  return b ? FromBt(b->rb->getWorldTransform().getRotation()) : Quaternion{};
}

void PhysicsWorld::SetLinearVelocity(BodyId id, Vector3 v) {
  BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  // Non-finite velocities are dropped silently, without the Fail report that a bad position gets.
  if (b == nullptr || !Finite(v)) return;
  if (b->def.kinematic) {
    b->kinematicVelocity = v;
  } else {
    b->rb->setLinearVelocity(ToBt(v));
  }
}

Vector3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
  const BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  if (b == nullptr) return {};
  return b->def.kinematic ? b->kinematicVelocity : FromBt(b->rb->getLinearVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vector3 w) {
  BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  if (b == nullptr || !Finite(w) || b->def.kinematic || b->def.freezeRotation) return;
  b->rb->setAngularVelocity(ToBt(w));
}

Vector3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
  const BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  return b && !b->def.kinematic ? FromBt(b->rb->getAngularVelocity()) : Vector3{};
}

void PhysicsWorld::AddForce(BodyId id, Vector3 f, ForceMode mode) {
  BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  if (b == nullptr || b->def.kinematic || !Finite(f)) return;
  btRigidBody& rb = *b->rb;
  // With mass 2 and f = (10, 0, 0), Force accelerates by 5 and Acceleration by 10, both gathered
  // until the step. Impulse changes the velocity by 5 at once, VelocityChange by 10.
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(ToBt(f));
      break;
    case ForceMode::Acceleration:
      rb.applyCentralForce(ToBt(f * b->def.mass));
      break;
    case ForceMode::Impulse:
      rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(f / b->def.mass));
      break;
    case ForceMode::VelocityChange:
      rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(f));
      break;
  }
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  Impl& w = *impl_;
  BodyRec* b = w.bodies.Get(id.index, id.generation);
  if (b == nullptr || b->def.kinematic == kinematic) return;
  b->def.kinematic = kinematic;
  b->kinematicVelocity = {};
  // Speed is not carried over in either direction: the body starts at rest in its new mode.
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
  // Sets the kinematic flag and mass, so it has to run before the pairs are looked up again.
  w.ApplyMassProps(*b);
  // Whether a pair matters depends on what can be pushed: re-find them.
  if (b->inWorld) w.RefreshObject(b->rb.get());
  for (uint32_t slot : b->colliders) w.Resettle(*w.colliders.At(slot));
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
  const BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  return b != nullptr && b->def.kinematic;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  Impl& w = *impl_;
  BodyRec* b = w.bodies.Get(id.index, id.generation);
  if (b == nullptr) return;
  if (!std::isfinite(mass) || mass <= 0) {
    w.Fail(fmt::format("SetMass: body '{}': mass {} must be > 0", b->def.name, mass));
    return;
  }
  // Inertia and the stored gravity force both scale with mass, so the number alone is not enough.
  b->def.mass = mass;
  w.ApplyMassProps(*b);
}

// The mass from the definition, also for a kinematic body, whose mass in the solver is 0.
float PhysicsWorld::GetMass(BodyId id) const {
  const BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  return b ? b->def.mass : 0.0f;
}

void PhysicsWorld::SetFreezeRotation(BodyId id, bool freeze) {
  BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  if (b == nullptr) return;
  b->def.freezeRotation = freeze;
  // A zero angular factor only keeps new spin out; what the body already has must be cleared.
  if (freeze) b->rb->setAngularVelocity(btVector3(0, 0, 0));
  impl_->ApplyMassProps(*b);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool use) {
  BodyRec* b = impl_->bodies.Get(id.index, id.generation);
  if (b == nullptr) return;
  b->def.useGravity = use;
  impl_->ApplyMassProps(*b);
}

}  // namespace engine
