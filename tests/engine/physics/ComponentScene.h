/*
 * Gives component tests a clean engine and small helpers to fill and run it. A test builds objects
 * with the helpers, advances time with Frames, then reads transforms, queries or a Recorder's log.
 * The world, physics system and layer table are global, so the fixture resets them on both sides
 * of each test.
 */
#pragma once
// Shared set-up of the component-level physics tests: a fresh world with the
// physics system installed, and a behaviour that writes down what it hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"

namespace engine::physics_test {

class PhysicsComponentTest : public ::testing::Test {
 protected:
  // The reset comes first, so that the physics system is installed into the new application state.
  // A derived fixture must call this before making objects.
  void SetUp() override {
    Application::Reset();
    InstallPhysicsSystem();
    Physics::ResetLayerCollisions();
  }
  void TearDown() override {
    Physics::ResetLayerCollisions();
    Application::Reset();
  }

  // pos is in world space even under a parent, because it is set after parenting.
  static GameObject* Make(const std::string& name, Vector3 pos, Transform* parent = nullptr) {
    GameObject* go = World::Get().CreateGameObject(name, parent);
    go->transform()->set_position(pos);
    return go;
  }
  // size is the full edge length, unlike the half extents of the Box helper in the world-level
  // tests.
  static BoxCollider* AddBox(GameObject* go, Vector3 size, bool trigger = false) {
    auto* c = go->AddComponent<BoxCollider>();
    c->set_size(size);
    c->set_isTrigger(trigger);
    return c;
  }
  static SphereCollider* AddSphere(GameObject* go, float radius, bool trigger = false) {
    auto* c = go->AddComponent<SphereCollider>();
    c->set_radius(radius);
    c->set_isTrigger(trigger);
    return c;
  }
  // A frame is 1/30 s and holds one or two fixed steps of 0.02 s; three frames make five steps.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Application::Frame();
  }
};

// Writes "Enter other", "Stay other", "Exit other", "CollisionEnter other", ...
class Recorder : public Behaviour {
  ENGINE_COMPONENT(Recorder)
 public:
  // Holds names as text, not pointers, so entries stay readable after the other object is
  // destroyed.
  std::vector<std::string> log;
  // Counts whole-line matches only: "Enter Zone" does not count "CollisionEnter Zone".
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : log) n += l == line;
    return n;
  }
  void OnTriggerEnter(Collider* o) override { log.push_back("Enter " + o->gameObject()->name()); }
  void OnTriggerStay(Collider* o) override { log.push_back("Stay " + o->gameObject()->name()); }
  void OnTriggerExit(Collider* o) override { log.push_back("Exit " + o->gameObject()->name()); }
  void OnCollisionEnter(const Collision& c) override {
    log.push_back("CollisionEnter " + c.gameObject->name());
    // Each new contact overwrites the last one.
    lastCollision = c;
  }
  void OnCollisionExit(const Collision& c) override { log.push_back("CollisionExit " + c.gameObject->name()); }
  Collision lastCollision;
};

}  // namespace engine::physics_test
