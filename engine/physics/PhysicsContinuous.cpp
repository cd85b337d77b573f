// Swept motion for fast dynamic bodies: a step that moves a body more than
// half its thickness is checked with a sphere sweep and cut short at the first
// solid thing in the way, so bullets and knocked-back enemies cannot skip
// through thin walls. The contact itself is resolved on the next step.

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kTriggerFraction = 0.5f;  // of ccdRadius moved in one step
constexpr float kSphereFraction = 0.6f;   // of ccdRadius: the swept sphere sits well inside the body

class SweepAhead : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepAhead(const PhysicsWorld::Impl& w, const btCollisionObject* me, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), w_(w), me_(me), motion_(to - from) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == me_ || !other->hasContactResponse()) return false;
    return w_.needBroadphaseCollision(proxy, const_cast<btBroadphaseProxy*>(me_->getBroadphaseHandle()));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we move along or away from do not stop us.
    if (n.dot(motion_) >= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }

 private:
  const PhysicsWorld::Impl& w_;
  const btCollisionObject* me_;
  btVector3 motion_;
};

}  // namespace

void PhysicsWorld::Impl::ClampFastMotion(uint32_t bodySlot, const btVector3& from) {
  BodyRec& b = *bodies.At(bodySlot);
  btTransform t = b.rb->getWorldTransform();
  const btVector3 to = t.getOrigin();
  const float trigger = b.ccdRadius * kTriggerFraction;
  if ((to - from).length2() <= trigger * trigger) return;
  btSphereShape sphere(b.ccdRadius * kSphereFraction);
  SweepAhead sweep(*this, b.rb.get(), from, to);
  world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                         btTransform(btQuaternion::getIdentity(), to), sweep, 0.0f);
  if (!sweep.hasHit() || sweep.m_closestHitFraction >= 1.0f) return;
  t.setOrigin(from.lerp(to, sweep.m_closestHitFraction));
  b.rb->setWorldTransform(t);
  b.rb->setInterpolationWorldTransform(t);
}

}  // namespace engine
