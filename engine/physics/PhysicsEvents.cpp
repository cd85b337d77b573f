// Pair events: the touching pairs of this step against those of the last one.

#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Solid contacts the solver leaves within this gap still count as touching, so
// a body resting against a wall does not flicker between Enter and Exit.
constexpr float kSolidTouchSlop = 0.01f;  // units

// A collider rebuilt in another's place shares its order but not its id:
// the old pair ends and the new one begins.
bool KeyLess(const Touch& x, const Touch& y) {
  if (x.serialA != y.serialA) return x.serialA < y.serialA;
  if (x.serialB != y.serialB) return x.serialB < y.serialB;
  if (x.a != y.a) return x.a < y.a;
  return x.b < y.b;
}
bool SameKey(const Touch& x, const Touch& y) { return x.a == y.a && x.b == y.b; }

PhysicsEvent MakeEvent(PhysicsEventType type, const Touch& t) {
  PhysicsEvent e;
  e.type = type;
  e.a = t.a;
  e.b = t.b;
  e.ownerA = t.ownerA;
  e.ownerB = t.ownerB;
  e.tagA = t.tagA;
  e.tagB = t.tagB;
  e.layerA = t.layerA;
  e.layerB = t.layerB;
  e.aIsTrigger = t.triggerA;
  e.bIsTrigger = t.triggerB;
  e.point = t.point;
  e.normal = t.normal;
  return e;
}

}  // namespace

void PhysicsWorld::Impl::ReserveEventRoom() {
  // Lists that only double when a step outgrows them still allocate at the
  // first step busier than any before, however deep into play that comes.
  // Two touching pairs per collider (each an Enter and a Stay at most) is
  // more than a crowded floor reaches, and is made while the floor is built.
  const size_t pairs = 2 * colliders.Count();
  if (touches.capacity() >= pairs) return;
  const size_t room = std::max(pairs, 2 * touches.capacity());
  touches.reserve(room);
  touchesScratch.reserve(room);
  events.reserve(2 * room);
}

void PhysicsWorld::Impl::GatherEvents() {
  // Last step's list is this step's storage: a steady step allocates nothing.
  std::vector<Touch>& now = touchesScratch;
  now.clear();
  const int manifolds = dispatcher->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* pm = dispatcher->getManifoldByIndexInternal(m);
    const int n = pm->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = pm->getBody0();
    const btCollisionObject* o1 = pm->getBody1();
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = pm->getContactPoint(j);
      const int s0 = ResolveCollider(o0, pt.m_index0);
      const int s1 = ResolveCollider(o1, pt.m_index1);
      if (s0 < 0 || s1 < 0 || s0 == s1) continue;
      const ColliderRec& c0 = *colliders.At(static_cast<uint32_t>(s0));
      const ColliderRec& c1 = *colliders.At(static_cast<uint32_t>(s1));
      const bool trigger = c0.def.isTrigger || c1.def.isTrigger;
      if (pt.getDistance() > (trigger ? 0.0f : kSolidTouchSlop)) continue;
      if (!LayersCollide(LayerBit(c0.def.layer), LayerBit(c1.def.layer))) continue;
      // The library's normal lies on object 1 pointing toward object 0.
      const bool swap = c1.serial < c0.serial;
      const ColliderRec& ca = swap ? c1 : c0;
      const ColliderRec& cb = swap ? c0 : c1;
      Touch t;
      t.a = IdOf(static_cast<uint32_t>(swap ? s1 : s0));
      t.b = IdOf(static_cast<uint32_t>(swap ? s0 : s1));
      t.serialA = ca.serial;
      t.serialB = cb.serial;
      t.ownerA = ca.def.owner;
      t.ownerB = cb.def.owner;
      t.tagA = ca.def.tag;
      t.tagB = cb.def.tag;
      t.layerA = ca.def.layer;
      t.layerB = cb.def.layer;
      t.triggerA = ca.def.isTrigger;
      t.triggerB = cb.def.isTrigger;
      t.distance = pt.getDistance();
      t.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      const btVector3 nrm = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      t.normal = FromBt(nrm);
      now.push_back(t);
    }
  }
  // Deepest point first within a pair, then one entry per pair.
  std::sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) {
    if (!SameKey(x, y)) return KeyLess(x, y);
    return x.distance < y.distance;
  });
  now.erase(std::unique(now.begin(), now.end(), SameKey), now.end());

  // A pair whose collider was disabled or destroyed is simply absent now, so
  // its Exit comes from what was stored last step.
  size_t i = 0, j = 0;
  while (i < touches.size() || j < now.size()) {
    const bool takeOld = j == now.size() || (i < touches.size() && KeyLess(touches[i], now[j]));
    const bool takeNew = i == touches.size() || (j < now.size() && KeyLess(now[j], touches[i]));
    if (takeOld) {
      const Touch& t = touches[i++];
      const bool trig = t.triggerA || t.triggerB;
      events.push_back(MakeEvent(trig ? PhysicsEventType::TriggerExit : PhysicsEventType::CollisionExit, t));
    } else if (takeNew) {
      const Touch& t = now[j++];
      const bool trig = t.triggerA || t.triggerB;
      events.push_back(MakeEvent(trig ? PhysicsEventType::TriggerEnter : PhysicsEventType::CollisionEnter, t));
      events.push_back(MakeEvent(trig ? PhysicsEventType::TriggerStay : PhysicsEventType::CollisionStay, t));
    } else {
      const Touch& t = now[j++];
      ++i;
      const bool trig = t.triggerA || t.triggerB;
      events.push_back(MakeEvent(trig ? PhysicsEventType::TriggerStay : PhysicsEventType::CollisionStay, t));
    }
  }
  touches.swap(now);
}

}  // namespace engine
