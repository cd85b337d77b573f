// Handing the world's pair events to behaviours. Callbacks may destroy or
// deactivate anything, even DestroyImmediate: every pointer is looked up
// again by id before use, so nothing freed is touched and objects destroyed
// this frame hear nothing more.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

Vector3 PreStepVelocity(const Collider* c) {
  const Rigidbody* rb = c->attachedRigidbody();
  return rb ? rb->preStepVelocity() : Vector3::zero();
}

}  // namespace

void PhysicsSystem::DeliverSide(const PhysicsEvent& e, ColliderId self, ColliderId other, bool selfIsA) {
  Collider* s = FindCollider(self);
  Collider* o = FindCollider(other);
  if (!s || !o || s->gameObject()->destroyed()) return;
  const ObjectId goId = s->gameObject()->id();
  Collision collision;
  const bool isCollision = e.type == PhysicsEventType::CollisionEnter || e.type == PhysicsEventType::CollisionExit;
  if (isCollision) {
    collision.collider = o;
    collision.gameObject = o->gameObject();
    collision.transform = o->transform();
    collision.rigidbody = o->attachedRigidbody();
    collision.point = e.point;
    collision.normal = selfIsA ? e.normal : -e.normal;
    collision.relativeVelocity = PreStepVelocity(s) - PreStepVelocity(o);
  }
  for (size_t i = 0;; ++i) {
    auto* go = static_cast<GameObject*>(Object::Resolve(goId));
    o = FindCollider(other);
    if (!go || !o || go->destroyed() || i >= go->components().size()) return;
    auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
    if (!b || !b->isActiveAndEnabled()) continue;
    switch (e.type) {
      case PhysicsEventType::TriggerEnter:
        b->OnTriggerEnter(o);
        break;
      case PhysicsEventType::TriggerStay:
        b->OnTriggerStay(o);
        break;
      case PhysicsEventType::TriggerExit:
        b->OnTriggerExit(o);
        break;
      case PhysicsEventType::CollisionEnter:
        b->OnCollisionEnter(collision);
        break;
      case PhysicsEventType::CollisionExit:
        b->OnCollisionExit(collision);
        break;
      case PhysicsEventType::CollisionStay:
        return;
    }
  }
}

void PhysicsSystem::DeliverEvents() {
  // A copy: callbacks may run queries, create colliders or clear the world.
  // It keeps the world list's room (made as colliders come): copied as it
  // stood, every step busier than any before allocated for exactly its count.
  const std::vector<PhysicsEvent>& events = _world->Events();
  if (_events.capacity() < events.capacity()) _events.reserve(std::max(events.capacity(), 2 * _events.capacity()));
  _events.assign(events.begin(), events.end());
  ++_delivering;
  for (const PhysicsEvent& e : _events) {
    if (e.type == PhysicsEventType::CollisionStay) continue;
    DeliverSide(e, e.a, e.b, true);
    DeliverSide(e, e.b, e.a, false);
  }
  --_delivering;
  ClearIfEmpty();
}

}  // namespace engine
