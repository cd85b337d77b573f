#pragma once
// Small builders shared by the physics tests.

#include <memory>

#include "engine/physics/PhysicsWorld.h"

namespace engine::physics_test {

inline constexpr float kDt = 0.02f;  // the engine's fixed step

inline ColliderDef Box(Vector3 pos, Vector3 half, int layer = 0, uint64_t owner = 0, bool trigger = false) {
  ColliderDef d;
  d.shape = ColliderShape::Box;
  d.position = pos;
  d.halfExtents = half;
  d.layer = layer;
  d.owner = owner;
  d.isTrigger = trigger;
  return d;
}

inline ColliderDef Sphere(Vector3 pos, float radius, int layer = 0, uint64_t owner = 0, bool trigger = false) {
  ColliderDef d;
  d.shape = ColliderShape::Sphere;
  d.position = pos;
  d.radius = radius;
  d.layer = layer;
  d.owner = owner;
  d.isTrigger = trigger;
  return d;
}

// A vertical quad in the plane x = planeX spanning y and z in [-size, size].
inline ColliderDef MeshWall(float planeX, float size, int layer = 0, uint64_t owner = 0) {
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{planeX, -size, -size}, {planeX, size, -size}, {planeX, size, size}, {planeX, -size, size}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  ColliderDef d;
  d.shape = ColliderShape::Mesh;
  d.mesh = mesh;
  d.layer = layer;
  d.owner = owner;
  return d;
}

struct BodyHandle {
  BodyId body;
  ColliderId collider;
};

// A body carrying one collider, built the way the component layer will.
inline BodyHandle MakeBody(PhysicsWorld& w, ColliderDef collider, bool kinematic = false, float mass = 1.0f) {
  BodyDef b;
  b.position = collider.position;
  b.kinematic = kinematic;
  b.mass = mass;
  BodyHandle h;
  h.body = w.CreateBody(b);
  h.collider = w.CreateCollider(collider);
  w.AttachCollider(h.body, h.collider);
  return h;
}

inline int CountEvents(const PhysicsWorld& w, PhysicsEventType type) {
  int n = 0;
  for (const PhysicsEvent& e : w.Events()) n += e.type == type ? 1 : 0;
  return n;
}

inline bool HasEvent(const PhysicsWorld& w, PhysicsEventType type, ColliderId x, ColliderId y) {
  for (const PhysicsEvent& e : w.Events()) {
    if (e.type == type && ((e.a == x && e.b == y) || (e.a == y && e.b == x))) return true;
  }
  return false;
}

}  // namespace engine::physics_test
