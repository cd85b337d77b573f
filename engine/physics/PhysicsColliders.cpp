// Colliders: validation, shapes with baked-in scale, world membership and pose.

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kMinSize = 1e-4f;       // units; smaller shapes are widened to this
constexpr float kConvexMargin = 0.04f;  // units; the library's default skin

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// Drops the sign and widens tiny values, so no shape collapses to zero: (-2, 0, 1) becomes (2,
// 0.0001, 1).
Vector3 AbsScale(Vector3 s) {
  return {std::max(std::fabs(s.x), kMinSize), std::max(std::fabs(s.y), kMinSize), std::max(std::fabs(s.z), kMinSize)};
}

}  // namespace

// Reports the first problem found through Fail and returns false. CreateCollider asks before it
// takes a slot, so a refused definition leaves no record behind.
bool PhysicsWorld::Impl::Validate(const ColliderDef& def) {
  const std::string who = fmt::format("collider '{}'", def.name);
  if (def.layer < 0 || def.layer >= kPhysicsLayerCount) {
    Fail(fmt::format("{}: layer {} is outside 0..31", who, def.layer));
    return false;
  }
  if (!Finite(def.position) || !Finite(def.rotation) || !Finite(def.scale) || !Finite(def.center)) {
    Fail(fmt::format("{}: position, rotation, scale and center must be finite", who));
    return false;
  }
  switch (def.shape) {
    case ColliderShape::Box: {
      const Vector3 h = def.halfExtents;
      // One or two zero extents are allowed, because MakeShape widens them to kMinSize.
      if (!Finite(h) || h.x < 0 || h.y < 0 || h.z < 0 || (h.x == 0 && h.y == 0 && h.z == 0)) {
        Fail(fmt::format("{}: halfExtents ({}, {}, {}) must be >= 0 and not all zero", who, h.x, h.y, h.z));
        return false;
      }
      break;
    }
    case ColliderShape::Sphere:
    case ColliderShape::Capsule:
      if (!std::isfinite(def.radius) || def.radius <= 0) {
        Fail(fmt::format("{}: radius {} must be > 0", who, def.radius));
        return false;
      }
      // A height of 0, or one shorter than the diameter, is valid and ends up as a sphere in
      // MakeShape.
      if (def.shape == ColliderShape::Capsule && (!std::isfinite(def.height) || def.height < 0)) {
        Fail(fmt::format("{}: height {} must be >= 0", who, def.height));
        return false;
      }
      break;
    case ColliderShape::Mesh: {
      if (!def.mesh) {
        Fail(fmt::format("{}: mesh is missing", who));
        return false;
      }
      const TriangleMesh& m = *def.mesh;
      if (m.vertices.empty() || m.indices.empty() || m.indices.size() % 3 != 0) {
        Fail(fmt::format("{}: mesh needs vertices and a multiple of 3 indices (has {} vertices, {} indices)", who,
                         m.vertices.size(), m.indices.size()));
        return false;
      }
      for (size_t i = 0; i < m.vertices.size(); ++i) {
        if (!Finite(m.vertices[i])) {
          Fail(fmt::format("{}: mesh.vertices[{}] is not finite", who, i));
          return false;
        }
      }
      for (size_t i = 0; i < m.indices.size(); ++i) {
        // Bullet follows the indices without checking them, so one past the end would make it read
        // outside the vertex array. They are unsigned, so the upper bound is enough.
        if (m.indices[i] >= m.vertices.size()) {
          Fail(fmt::format("{}: mesh.indices[{}] = {} is out of range ({} vertices)", who, i, m.indices[i],
                           m.vertices.size()));
          return false;
        }
      }
      break;
    }
  }
  return true;
}

// Builds a shape with the scale baked in and marks it with this world and the collider's slot. The
// caller owns the result. For a mesh, c.meshShape must exist already.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(ColliderRec& c, uint32_t slot, Vector3 scale) {
  const Vector3 s = AbsScale(scale);
  const ColliderDef& d = c.def;
  std::unique_ptr<btCollisionShape> shape;
  switch (d.shape) {
    case ColliderShape::Box: {
      const btVector3 half(std::max(d.halfExtents.x * s.x, kMinSize), std::max(d.halfExtents.y * s.y, kMinSize),
                           std::max(d.halfExtents.z * s.z, kMinSize));
      auto box = std::make_unique<btBoxShape>(half);
      // The skin sits inside the box; thin boxes need a thinner one.
      box->setMargin(std::min(kConvexMargin, 0.25f * half[half.minAxis()]));
      shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      // A sphere cannot be stretched unevenly, so the largest axis scale counts: radius 0.5 at
      // scale (1, 3, 2) becomes 1.5.
      shape = std::make_unique<btSphereShape>(d.radius * std::max({s.x, s.y, s.z}));
      break;
    case ColliderShape::Capsule: {
      const int axis = static_cast<int>(d.axis);
      const float sa = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
      // The radius follows the larger of the two scales across the axis; the height follows the
      // scale along it.
      const float cross = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
      const float r = d.radius * cross;
      // The height runs from tip to tip, while Bullet wants only the part between the cap centers.
      // Height 2 and radius 0.5 at scale 2 give r = 1 and 4 - 2 = 2. The clamp to 0 leaves a
      // sphere when the caps are longer than the height.
      const float cylinder = std::max(0.0f, d.height * sa - 2.0f * r);
      if (axis == 0) {
        shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      } else if (axis == 1) {
        shape = std::make_unique<btCapsuleShape>(r, cylinder);
      } else {
        shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      }
      break;
    }
    case ColliderShape::Mesh:
      // A thin wrapper that points at the unscaled mesh shape, so a new scale needs no new
      // triangle tree. The mesh shape has to outlive it.
      shape = std::make_unique<btScaledBvhTriangleMeshShape>(c.meshShape.get(), btVector3(s.x, s.y, s.z));
      break;
  }
  shape->setUserPointer(this);
  shape->setUserIndex(static_cast<int>(slot));
  return shape;
}

// Uses the scale with its sign, unlike the shape's size: a center of (1, 0, 0) at scale (-2, 1, 1)
// lands at (-2, 0, 0), on the mirrored side.
btTransform PhysicsWorld::Impl::CenterOffset(const ColliderRec& c) const {
  return btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(c.def.center, c.scale)));
}

// Worked out from the stored pose and not read from the Bullet object, because PlaceStatic and
// SyncRiders leave the transform of a parked object as it was.
btTransform PhysicsWorld::Impl::PoseOf(const ColliderRec& c) const {
  if (const BodyRec* b = bodies.Get(c.body.index, c.body.generation)) {
    return b->rb->getWorldTransform() * c.localPose * CenterOffset(c);
  }
  return MakeTransform(c.position, c.rotation) * CenterOffset(c);
}

btTransform PhysicsWorld::Impl::ColliderWorldTransform(uint32_t slot) const {
  const ColliderRec& c = *colliders.At(slot);
  if (const BodyRec* b = bodies.Get(c.body.index, c.body.generation)) {
    return b->rb->getWorldTransform() * c.localPose * CenterOffset(c);
  }
  // PlaceStatic has already put the center offset into this transform, so it is not added again.
  return c.object->getWorldTransform();
}

// Leads from a Bullet object, plus a child index for compounds, to a collider slot. The result is
// -1 when no single collider can be named.
int PhysicsWorld::Impl::ResolveCollider(const btCollisionObject* obj, int childIndex) const {
  const uint32_t slot = static_cast<uint32_t>(obj->getUserIndex());
  if (obj->getUserIndex2() == kKindCollider) return colliders.At(slot) ? static_cast<int>(slot) : -1;
  const BodyRec* b = bodies.At(slot);
  if (b == nullptr || b->children.empty()) return -1;
  if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size()))
    return static_cast<int>(b->children[childIndex]);
  // Without a usable child index the answer is clear only when the body has exactly one child.
  return b->children.size() == 1 ? static_cast<int>(b->children[0]) : -1;
}

bool PhysicsWorld::Impl::Queryable(const ColliderRec& c, uint32_t mask, QueryTriggers triggers) const {
  if (!Live(c) || (LayerBit(c.def.layer) & mask) == 0) return false;
  return !(c.def.isTrigger && triggers == QueryTriggers::Ignore);
}

// A test for the whole object. For a body it says that at least one solid child is on a wanted
// layer, not which one. The trigger setting does not matter there, since a compound holds no
// triggers.
bool PhysicsWorld::Impl::ObjectQueryable(const btCollisionObject* obj, uint32_t mask, QueryTriggers triggers) const {
  const uint32_t slot = static_cast<uint32_t>(obj->getUserIndex());
  if (obj->getUserIndex2() == kKindBody) {
    const BodyRec* b = bodies.At(slot);
    return b != nullptr && b->enabled && !b->children.empty() && (b->layerBits & mask) != 0;
  }
  const ColliderRec* c = colliders.At(slot);
  return c != nullptr && Queryable(*c, mask, triggers);
}

// Sets the flags of a collider that stands on its own, replacing those MakeRider may have given
// it. With no contact response a trigger's overlaps are still found but push nothing.
void PhysicsWorld::Impl::MakeStatic(ColliderRec& c) {
  c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (c.def.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  c.object->forceActivationState(ACTIVE_TAG);
}

// For triggers on a body. They are kinematic and kept awake because the body can move them at any
// step, which a static object is not meant for.
void PhysicsWorld::Impl::MakeRider(ColliderRec& c) {
  c.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  c.object->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::PlaceStatic(ColliderRec& c) {
  if (c.parked) return;  // found at its stored pose when it comes back
  const btTransform t = MakeTransform(c.position, c.rotation) * CenterOffset(c);
  // Both poses are set, so the placement counts as a jump and not as motion.
  c.object->setWorldTransform(t);
  c.object->setInterpolationWorldTransform(t);
  if (c.inWorld) world->updateSingleAabb(c.object.get());
}

void PhysicsWorld::Impl::UpdateMembership(ColliderRec& c) {
  // A solid collider on a body is present through the compound, so its own object stays out or it
  // would be in the world twice. Being disabled plays no part in this choice.
  const bool want = !(c.body.valid() && !c.def.isTrigger);
  if (want && !c.inWorld) {
    AddObject(c.object.get());
    c.inWorld = true;
  } else if (!want && c.inWorld) {
    RemoveObject(c.object.get());
    c.inWorld = false;
  }
}

// --- public ---------------------------------------------------------------------

ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def) {
  Impl& w = *impl_;
  if (!w.Validate(def)) return {};
  const auto [slot, generation] = w.colliders.Add();
  w.ReserveEventRoom();
  ColliderRec& c = *w.colliders.At(slot);
  c.def = def;
  c.serial = w.nextSerial++;
  c.position = def.position;
  c.rotation = def.rotation.normalized();
  c.scale = def.scale;
  if (def.shape == ColliderShape::Mesh) {
    const TriangleMesh& m = *def.mesh;
    // Bullet keeps these pointers and copies nothing, so the mesh's arrays must stay alive and
    // unchanged as long as the collider uses them.
    btIndexedMesh im;
    im.m_numTriangles = static_cast<int>(m.indices.size() / 3);
    im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.indices.data());
    im.m_triangleIndexStride = 3 * sizeof(uint32_t);
    im.m_numVertices = static_cast<int>(m.vertices.size());
    im.m_vertexBase = reinterpret_cast<const unsigned char*>(m.vertices.data());
    im.m_vertexStride = sizeof(Vector3);
    im.m_indexType = PHY_INTEGER;
    im.m_vertexType = PHY_FLOAT;
    c.meshArray = std::make_unique<btTriangleIndexVertexArray>();
    c.meshArray->addIndexedMesh(im, PHY_INTEGER);
    // The triangle tree is built here, once and unscaled; MakeShape then wraps it with the scale.
    c.meshShape = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
  }
  c.shape = w.MakeShape(c, slot, c.scale);
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  c.object->setUserIndex(static_cast<int>(slot));
  c.object->setUserIndex2(kKindCollider);
  c.object->setFriction(def.friction);
  c.object->setRestitution(def.restitution);
  // Flags and pose come before membership, so the object enters the world with the right bounds.
  w.MakeStatic(c);
  w.PlaceStatic(c);
  w.UpdateMembership(c);
  if (!def.enabled) w.Resettle(c);
  return {slot, generation};
}

// Destroys the old collider and creates a new one that takes over its serial. If the new
// definition is refused, the old collider is gone all the same and the returned id is empty. The
// new collider belongs to no body until it is attached.
ColliderId PhysicsWorld::ReplaceCollider(ColliderId old, const ColliderDef& def) {
  Impl& w = *impl_;
  const ColliderRec* was = w.colliders.Get(old.index, old.generation);
  // Read before DestroyCollider, since the record must not be used after that.
  const uint64_t serial = was != nullptr ? was->serial : 0;
  const bool keep = was != nullptr;
  DestroyCollider(old);
  const ColliderId id = CreateCollider(def);
  if (keep && id.valid()) w.colliders.At(id.index)->serial = serial;
  return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
  Impl& w = *impl_;
  ColliderRec* c = w.colliders.Get(id.index, id.generation);
  if (c == nullptr) return;
  // Bullet holds a plain pointer to the object, so it has to leave the world before the record
  // goes.
  if (c->inWorld) {
    w.RemoveObject(c->object.get());
    c->inWorld = false;
  }
  if (BodyRec* b = w.bodies.Get(c->body.index, c->body.generation)) {
    std::erase(b->colliders, id.index);
    c->body = {};
    // The compound still points at this shape until it is rebuilt.
    if (!c->def.isTrigger) w.RebuildBody(static_cast<uint32_t>(b->rb->getUserIndex()));
  }
  // The slot goes last, once the world and the compound have let go of the object and shape that
  // the record owns.
  w.colliders.Remove(id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->colliders.Get(id.index, id.generation) != nullptr; }

// The pose is given in world space, also for a collider on a body, where it is turned into a new
// localPose. A changed scale needs a new shape as well.
void PhysicsWorld::SetColliderPose(ColliderId id, Vector3 position, Quaternion rotation, Vector3 scale) {
  Impl& w = *impl_;
  ColliderRec* c = w.colliders.Get(id.index, id.generation);
  if (c == nullptr) return;
  if (!Finite(position) || !Finite(rotation) || !Finite(scale)) {
    w.Fail(fmt::format("SetColliderPose: collider '{}' got a non-finite pose", c->def.name));
    return;
  }
  const bool rescale = !(scale == c->scale);
  c->position = position;
  c->rotation = rotation.normalized();
  c->scale = scale;
  // Holds the previous shape until the method ends. Existing pairs, the object and a body's
  // compound still point at it until they are updated below.
  std::unique_ptr<btCollisionShape> old;
  if (rescale) {
    old = std::move(c->shape);
    c->shape = w.MakeShape(*c, id.index, scale);
    if (c->inWorld) w.DropPairs(c->object.get());
    c->object->setCollisionShape(c->shape.get());
    if (c->inWorld && !c->parked) w.FindPairs(c->object.get());
  }
  BodyRec* b = w.bodies.Get(c->body.index, c->body.generation);
  if (b == nullptr) {
    w.PlaceStatic(*c);
    return;
  }
  c->localPose = b->rb->getWorldTransform().inverse() * MakeTransform(c->position, c->rotation);
  if (c->def.isTrigger) {
    w.SyncRiders(*b, true);
  } else if (rescale) {
    // The compound still holds the previous shape, so the child has to be replaced and not just
    // moved.
    w.RebuildBody(c->body.index);
  } else if (c->def.enabled) {
    // Only the pose changed, so the matching compound child is moved in place and the cost of a
    // full rebuild is spared.
    for (size_t i = 0; i < b->children.size(); ++i) {
      if (b->children[i] == id.index)
        b->compound->updateChildTransform(static_cast<int>(i), c->localPose * w.CenterOffset(*c));
    }
    if (b->inWorld) w.world->updateSingleAabb(b->rb.get());
  }
}

Vector3 PhysicsWorld::GetColliderPosition(ColliderId id) const {
  const ColliderRec* c = impl_->colliders.Get(id.index, id.generation);
  if (c == nullptr) return {};
  if (const BodyRec* b = impl_->bodies.Get(c->body.index, c->body.generation)) {
    // The stored position is not updated while a body carries the collider, so it is computed from
    // the body. The center is left out, to match what SetColliderPose takes.
    return FromBt((b->rb->getWorldTransform() * c->localPose).getOrigin());
  }
  return c->position;
}

Quaternion PhysicsWorld::GetColliderRotation(ColliderId id) const {
  const ColliderRec* c = impl_->colliders.Get(id.index, id.generation);
  if (c == nullptr) return {};
  if (const BodyRec* b = impl_->bodies.Get(c->body.index, c->body.generation)) {
    return FromBt((b->rb->getWorldTransform() * c->localPose).getRotation());
  }
  return c->rotation;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
  Impl& w = *impl_;
  ColliderRec* c = w.colliders.Get(id.index, id.generation);
  if (c == nullptr || c->def.enabled == enabled) return;
  c->def.enabled = enabled;
  BodyRec* b = w.bodies.Get(c->body.index, c->body.generation);
  // A solid collider on a body exists in the world only as a compound child, so switching it means
  // building the compound with or without it.
  if (b != nullptr && !c->def.isTrigger) {
    w.RebuildBody(c->body.index);
    return;
  }
  w.Resettle(*c);
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
  const ColliderRec* c = impl_->colliders.Get(id.index, id.generation);
  return c != nullptr && c->def.enabled;
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
  Impl& w = *impl_;
  ColliderRec* c = w.colliders.Get(id.index, id.generation);
  if (c == nullptr || c->def.layer == layer) return;
  if (layer < 0 || layer >= kPhysicsLayerCount) {
    w.Fail(fmt::format("SetColliderLayer: collider '{}': layer {} is outside 0..31", c->def.name, layer));
    return;
  }
  c->def.layer = layer;
  // The body caches its children's layers in layerBits, so a solid collider on it needs a rebuild
  // for the change to count.
  if (c->body.valid() && !c->def.isTrigger) {
    w.RebuildBody(c->body.index);
  } else {
    w.Resettle(*c);
  }
}

int PhysicsWorld::GetColliderLayer(ColliderId id) const {
  const ColliderRec* c = impl_->colliders.Get(id.index, id.generation);
  return c ? c->def.layer : 0;
}

uint64_t PhysicsWorld::GetColliderOwner(ColliderId id) const {
  const ColliderRec* c = impl_->colliders.Get(id.index, id.generation);
  return c ? c->def.owner : 0;
}

uint32_t PhysicsWorld::GetColliderTag(ColliderId id) const {
  const ColliderRec* c = impl_->colliders.Get(id.index, id.generation);
  return c ? c->def.tag : 0;
}

void PhysicsWorld::SetColliderTag(ColliderId id, uint32_t tag) {
  // Only stored: no shape, pair or membership in the world depends on the tag here.
  if (ColliderRec* c = impl_->colliders.Get(id.index, id.generation)) c->def.tag = tag;
}

bool PhysicsWorld::IsColliderTrigger(ColliderId id) const {
  const ColliderRec* c = impl_->colliders.Get(id.index, id.generation);
  return c != nullptr && c->def.isTrigger;
}

BodyId PhysicsWorld::GetColliderBody(ColliderId id) const {
  const ColliderRec* c = impl_->colliders.Get(id.index, id.generation);
  return c ? c->body : BodyId{};
}

}  // namespace engine
