// Component-level queries over the physics world.

#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

QueryTriggers Resolve(QueryTriggerInteraction q) {
  switch (q) {
    case QueryTriggerInteraction::Ignore:
      return QueryTriggers::Ignore;
    case QueryTriggerInteraction::Collide:
      return QueryTriggers::Include;
    case QueryTriggerInteraction::UseGlobal:
      break;
  }
  // The flag is looked up on each query, so a change to it applies from the next call on.
  return Physics::queriesHitTriggers ? QueryTriggers::Include : QueryTriggers::Ignore;
}

// Hits on colliders no component stands for (made on the world directly) are dropped.
std::optional<RaycastHit> ToHit(const WorldRaycastHit& h) {
  Collider* c = PhysicsSystem::Get()->FindCollider(h.collider);
  if (!c) return std::nullopt;
  RaycastHit out;
  out.collider = c;
  out.gameObject = c->gameObject();
  out.transform = c->transform();
  out.rigidbody = c->attachedRigidbody();
  out.point = h.point;
  out.normal = h.normal;
  out.distance = h.distance;
  return out;
}

PhysicsWorld& W() { return PhysicsSystem::Get()->world(); }
// The queries come through here instead of W() so that the system's pending work is done before
// the world is read. Layer and gravity settings need no flush and use W() directly.
PhysicsWorld& Flushed() {
  PhysicsSystem::Get()->FlushPending();
  return W();
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
  auto h = Flushed().Raycast(origin, direction, maxDistance, layerMask, Resolve(triggers));
  if (!h) return std::nullopt;
  if (auto hit = ToHit(*h)) return hit;
  // The nearest belongs to no component: look further.
  auto all = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  // RaycastAll has already dropped hits without a component and keeps the nearest first, so its
  // front is the nearest hit that can be reported.
  if (all.empty()) return std::nullopt;
  return all.front();
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  // Dropping hits leaves the order of the rest as the world gave it, and Raycast counts on that
  // when it takes the front.
  for (const WorldRaycastHit& h : Flushed().RaycastAll(origin, direction, maxDistance, layerMask, Resolve(triggers)))
    if (auto hit = ToHit(h)) out.push_back(*hit);
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  // Colliders without a component are left out here too. Only the pointer is wanted, so the lookup
  // is made directly and not through ToHit.
  for (const WorldOverlapHit& h : Flushed().OverlapSphere(center, radius, layerMask, Resolve(triggers)))
    if (Collider* c = PhysicsSystem::Get()->FindCollider(h.collider)) out.push_back(c);
  return out;
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                              uint32_t layerMask, QueryTriggerInteraction triggers) {
  auto h = Flushed().SphereCast(origin, radius, direction, maxDistance, layerMask, Resolve(triggers));
  return h ? ToHit(*h) : std::nullopt;
}

// The world stores whether a pair collides, the opposite of ignoring it, hence the negation here
// and in the getter.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { W().SetLayerCollision(a, b, !ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !W().GetLayerCollision(a, b); }

void Physics::ResetLayerCollisions() {
  // Starting b at a visits each unordered pair once, a layer with itself included: for 32 layers
  // that is 32 * 33 / 2 = 528 calls.
  for (int a = 0; a < kPhysicsLayerCount; ++a)
    for (int b = a; b < kPhysicsLayerCount; ++b) W().SetLayerCollision(a, b, true);
}

Vector3 Physics::gravity() { return W().GetGravity(); }
void Physics::set_gravity(Vector3 g) { W().SetGravity(g); }

}  // namespace engine
