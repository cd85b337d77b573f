// Scene queries: rays, sphere sweeps, sphere overlaps and particle batches.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// An infinite maxDistance is allowed: MakeSegment cuts it to this length, so the end point stays
// finite.
constexpr float kMaxQueryDistance = 10000.0f;  // units; "unlimited" rays are cut here
// A start this close to a convex collider counts as inside it. It must stay well below kRaySkin: a
// ray heading straight into a surface from a point on it starts 1e-4 away, which is more than
// 1e-5, and so still hits.
constexpr float kInsideEpsilon = 1e-5f;        // units
// Rays start this far behind their origin, so an origin lying on a surface
// (feet on the floor) still hits it when heading in, and not when heading out.
constexpr float kRaySkin = 1e-4f;  // units

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Gathers ray hits, skipping colliders that contain the origin. In closest
// mode it keeps one; otherwise every candidate.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  // The direction is kept as the whole segment, not a unit vector, so multiplying it by a hit
  // fraction gives the offset from the start.
  RayCollector(const PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to, uint32_t mask,
               QueryTriggers triggers, bool all)
      : w_(w), from_(from), dir_(to - from), mask_(mask), triggers_(triggers), all_(all) {
    // Picks Bullet's GJK cast for rays against convex shapes. Back-face culling is left off, so a
    // triangle can be hit from either side.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  // A coarse test on the whole object. addSingleResult asks again for the single collider, once
  // the part that was hit is known.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return w_.ObjectQueryable(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
  }

  // Bullet takes the returned fraction as the new limit of the ray. A rejected hit therefore
  // returns the old limit unchanged, so that it cannot hide colliders behind it.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const int slot = w_.ResolveCollider(r.m_collisionObject, part);
    if (slot < 0) return m_closestHitFraction;
    const ColliderRec& c = *w_.colliders.At(static_cast<uint32_t>(slot));
    if (!w_.Queryable(c, mask_, triggers_)) return m_closestHitFraction;
    // The start point is taken into the collider's own space and measured against its shape. A ray
    // fired from the middle of a box thus ignores that box altogether. Meshes are left out of this
    // test and can be hit from any start.
    if (c.def.shape != ColliderShape::Mesh) {
      const btTransform t = w_.ColliderWorldTransform(static_cast<uint32_t>(slot));
      if (DistanceToConvex(c.shape.get(), t.invXform(from_)) <= kInsideEpsilon) return m_closestHitFraction;
    }
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The reported normal faces back against the ray, whichever side was hit. A zero normal stays
    // zero, since normalising it would divide by zero.
    if (n.dot(dir_) > 0) n = -n;
    if (n.length2() > 0) n.normalize();
    QueryHit h{static_cast<uint32_t>(slot), r.m_hitFraction, from_ + dir_ * r.m_hitFraction, n};
    // The limit stays where it was, so colliders further along the ray are still reported.
    if (all_) {
      hits.push_back(h);
      return m_closestHitFraction;
    }
    // Of two hits reported at the same fraction, the one in the lower slot wins.
    if (!best || h.fraction < best->fraction || (h.fraction == best->fraction && h.collider < best->collider)) {
      best = h;
      m_closestHitFraction = h.fraction;
      m_collisionObject = r.m_collisionObject;
    }
    return m_closestHitFraction;
  }

  std::optional<QueryHit> best;
  std::vector<QueryHit> hits;

 private:
  const PhysicsWorld::Impl& w_;
  btVector3 from_, dir_;
  uint32_t mask_;
  QueryTriggers triggers_;
  bool all_;
};

// Closest sphere-sweep hit, skipping colliders the sphere overlaps at its start.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to, float radius, uint32_t mask,
                 QueryTriggers triggers)
      : w_(w), from_(from), dir_(to - from), radius_(radius), mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return w_.ObjectQueryable(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
  }

  // Follows the same steps as the ray version, with the sphere's radius added to the start test.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const int slot = w_.ResolveCollider(r.m_hitCollisionObject, part);
    if (slot < 0) return m_closestHitFraction;
    const ColliderRec& c = *w_.colliders.At(static_cast<uint32_t>(slot));
    if (!w_.Queryable(c, mask_, triggers_)) return m_closestHitFraction;
    // For a convex collider the distance from the sphere's centre at the start decides: with
    // radius 0.5, a box 0.4 away is skipped for the whole sweep and one 0.6 away is kept. For a
    // mesh only the result at fraction zero is dropped, so another of its triangles may still stop
    // the sweep.
    if (c.def.shape != ColliderShape::Mesh) {
      const btTransform t = w_.ColliderWorldTransform(static_cast<uint32_t>(slot));
      if (DistanceToConvex(c.shape.get(), t.invXform(from_)) <= radius_ + kInsideEpsilon) return m_closestHitFraction;
    } else if (r.m_hitFraction <= 0) {
      return m_closestHitFraction;
    }
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(dir_) > 0) n = -n;
    if (n.length2() > 0) n.normalize();
    // The point is where the sphere touches the surface, while the fraction measures how far its
    // centre has moved.
    QueryHit h{static_cast<uint32_t>(slot), r.m_hitFraction, r.m_hitPointLocal, n};
    if (!best || h.fraction < best->fraction || (h.fraction == best->fraction && h.collider < best->collider)) {
      best = h;
      m_closestHitFraction = h.fraction;
    }
    return m_closestHitFraction;
  }

  std::optional<QueryHit> best;

 private:
  const PhysicsWorld::Impl& w_;
  btVector3 from_, dir_;
  float radius_;
  uint32_t mask_;
  QueryTriggers triggers_;
};

// Colliders touching a probe object that is not in the world.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const PhysicsWorld::Impl& w, const btCollisionObject* probe, uint32_t mask, QueryTriggers triggers)
      : w_(w), probe_(probe), mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return w_.ObjectQueryable(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_, triggers_);
  }

  // Called per contact point, so one collider may be added several times; OverlapSphere removes
  // the repeats. A distance of exactly zero counts as touching. Bullet ignores the return value
  // here.
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the pair in either order, so the other object and its part index must be
    // taken from the same side.
    const bool probeFirst = w0->getCollisionObject() == probe_;
    const int slot = w_.ResolveCollider(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                        probeFirst ? index1 : index0);
    if (slot < 0 || !w_.Queryable(*w_.colliders.At(static_cast<uint32_t>(slot)), mask_, triggers_)) return 0;
    slots.push_back(static_cast<uint32_t>(slot));
    return 0;
  }

  std::vector<uint32_t> slots;

 private:
  const PhysicsWorld::Impl& w_;
  const btCollisionObject* probe_;
  uint32_t mask_;
  QueryTriggers triggers_;
};

// The segment of a query; `skin` moves its start back along the direction and
// is taken off the reported distances again.
bool MakeSegment(Vector3 origin, Vector3 direction, float maxDistance, float skin, btVector3& from, btVector3& to,
                 float& length) {
  // NaN needs its own check because it would pass the comparison with zero.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) return false;
  const Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0) return false;
  // With maxDistance 5 and skin 0.0001 the segment starts 0.0001 behind the origin, ends 5 ahead
  // of it, and length is 5.0001.
  length = std::min(maxDistance, kMaxQueryDistance) + skin;
  from = ToBt(origin - d * skin);
  to = ToBt(origin + d * (length - skin));
  return true;
}

}  // namespace

// Takes the segment as given, without checks or skin; callers make sure that it is finite and not
// empty.
std::optional<QueryHit> PhysicsWorld::Impl::RayClosest(const btVector3& from, const btVector3& to, uint32_t mask,
                                                       QueryTriggers triggers) const {
  RayCollector rc(*this, from, to, mask, triggers, false);
  world->rayTest(from, to, rc);
  return rc.best;
}

// The sphere lives on the stack, which is enough because the sweep finishes before this returns.
// Its rotation does not matter, so both ends use identity.
std::optional<QueryHit> PhysicsWorld::Impl::SweepClosest(const btVector3& from, const btVector3& to, float radius,
                                                         uint32_t mask, QueryTriggers triggers) const {
  btSphereShape sphere(radius);
  SweepCollector sc(*this, from, to, radius, mask, triggers);
  world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                         btTransform(btQuaternion::getIdentity(), to), sc, 0.0f);
  return sc.best;
}

// Length and skin must be the values used to build the segment. A fraction of 0.5 with length
// 5.0001 and skin 0.0001 gives 2.49995. A hit within the skin would come out negative and is
// raised to zero.
WorldRaycastHit PhysicsWorld::Impl::MakeHit(const QueryHit& h, float length, float skin) const {
  const ColliderRec& c = *colliders.At(h.collider);
  WorldRaycastHit out;
  out.collider = IdOf(h.collider);
  out.owner = c.def.owner;
  out.tag = c.def.tag;
  out.layer = c.def.layer;
  out.point = FromBt(h.point);
  out.normal = FromBt(h.normal);
  out.distance = std::max(0.0f, h.fraction * length - skin);
  return out;
}

// Bad input and a clear path both give an empty result, so the caller cannot tell them apart.
std::optional<WorldRaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                     uint32_t layerMask, QueryTriggers triggers) const {
  btVector3 from, to;
  float length;
  if (!MakeSegment(origin, direction, maxDistance, kRaySkin, from, to, length)) return std::nullopt;
  const auto h = impl_->RayClosest(from, to, layerMask, triggers);
  if (!h) return std::nullopt;
  return impl_->MakeHit(*h, length, kRaySkin);
}

std::vector<WorldRaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                      uint32_t layerMask, QueryTriggers triggers) const {
  btVector3 from, to;
  float length;
  std::vector<WorldRaycastHit> out;
  if (!MakeSegment(origin, direction, maxDistance, kRaySkin, from, to, length)) return out;
  RayCollector rc(*impl_, from, to, layerMask, triggers, true);
  impl_->world->rayTest(from, to, rc);
  // A mesh may report several triangles: keep each collider's nearest.
  std::sort(rc.hits.begin(), rc.hits.end(), [](const QueryHit& x, const QueryHit& y) {
    return x.collider != y.collider ? x.collider < y.collider : x.fraction < y.fraction;
  });
  // Only neighbours are merged, so the sort by collider must come first. Hits 3 at 0.6, 3 at 0.2
  // and 1 at 0.4 sort to 1 at 0.4, 3 at 0.2, 3 at 0.6; the last is dropped, and the next sort puts
  // 3 before 1.
  rc.hits.erase(std::unique(rc.hits.begin(), rc.hits.end(),
                            [](const QueryHit& x, const QueryHit& y) { return x.collider == y.collider; }),
                rc.hits.end());
  std::sort(rc.hits.begin(), rc.hits.end(), [](const QueryHit& x, const QueryHit& y) {
    return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider < y.collider;
  });
  out.reserve(rc.hits.size());
  for (const QueryHit& h : rc.hits) out.push_back(impl_->MakeHit(h, length, kRaySkin));
  return out;
}

std::vector<WorldOverlapHit> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                         QueryTriggers triggers) const {
  std::vector<WorldOverlapHit> out;
  // Written as a negated comparison so that a NaN radius is refused too.
  if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return out;
  btSphereShape sphere(radius);
  // The probe is never added to the world, so it needs no removal and other queries do not see it.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector oc(*impl_, &probe, layerMask, triggers);
  impl_->world->contactTest(&probe, oc);
  // Results come out in slot order, not by distance from the centre.
  std::sort(oc.slots.begin(), oc.slots.end());
  oc.slots.erase(std::unique(oc.slots.begin(), oc.slots.end()), oc.slots.end());
  for (uint32_t slot : oc.slots) {
    const ColliderRec& c = *impl_->colliders.At(slot);
    out.push_back({impl_->IdOf(slot), c.def.owner, c.def.tag, c.def.layer});
  }
  return out;
}

std::optional<WorldRaycastHit> PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                        float maxDistance, uint32_t layerMask,
                                                        QueryTriggers triggers) const {
  btVector3 from, to;
  float length;
  if (!(radius > 0) || !std::isfinite(radius)) return std::nullopt;
  // No skin is used, so the reported distance is simply how far the centre travels before contact.
  if (!MakeSegment(origin, direction, maxDistance, 0.0f, from, to, length)) return std::nullopt;
  const auto h = impl_->SweepClosest(from, to, radius, layerMask, triggers);
  if (!h) return std::nullopt;
  return impl_->MakeHit(*h, length, 0.0f);
}

// Hits are appended and out is not cleared. Particles without a hit add nothing, so match results
// by their particle index, not by position. Both arrays must hold n entries.
void PhysicsWorld::CollideParticles(const Vector3* prev, const Vector3* cur, size_t n, float radius, uint32_t layerMask,
                                    std::vector<ParticleHit>& out, QueryTriggers triggers) const {
  if (prev == nullptr || cur == nullptr) return;
  // A radius that is tiny, negative, NaN or infinite falls back to a plain ray.
  const bool swept = radius > 1e-4f && std::isfinite(radius);
  for (size_t i = 0; i < n; ++i) {
    if (!Finite(prev[i]) || !Finite(cur[i])) continue;
    // Compares squares: a move shorter than 1e-6 units is skipped, as it has no usable direction.
    if ((cur[i] - prev[i]).sqrMagnitude() < 1e-12f) continue;
    const btVector3 from = ToBt(prev[i]);
    const btVector3 to = ToBt(cur[i]);
    // There is no skin here, so a particle starting on a convex surface counts as inside it and
    // gets no hit from that collider.
    const auto h = swept ? impl_->SweepClosest(from, to, radius, layerMask, triggers)
                         : impl_->RayClosest(from, to, layerMask, triggers);
    if (!h) continue;
    ParticleHit p;
    p.particle = i;
    p.owner = impl_->colliders.At(h->collider)->def.owner;
    p.point = FromBt(h->point);
    p.normal = FromBt(h->normal);
    out.push_back(p);
  }
}

}  // namespace engine
