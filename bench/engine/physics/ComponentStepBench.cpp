// One fixed step of a busy floor at component level: pose sync, the world
// step, write-back and event delivery to behaviours, with the behaviours'
// own FixedUpdate steering as the game does.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"

namespace engine {
namespace {

// Times World::FixedStep over GameObjects that carry colliders, rigidbodies and two behaviours.
// BuildFloor creates the scene and takes one step, so that each Start has run before timing
// begins. During the timed steps Walker sets velocities and Shot wraps bullets from FixedUpdate,
// while their collision and trigger callbacks add to the shared g_events. The benchmark clears
// that count after the build and reports its mean per step.
constexpr float kDt = 0.02f;
constexpr int kPlayer = 8, kEnemy = 9, kWall = 11, kBullet = 14, kFloor = 15;

size_t g_events = 0;

class Walker : public Behaviour {
  ENGINE_COMPONENT(Walker)
 public:
  int index = 0;
  int step = 0;
  void FixedUpdate() override {
    // The heading flips every 50 steps, one second at kDt, and neighbouring indices start
    // opposite. Index 0 begins at (-4, 0, 4) and turns to (4, 0, -4) when step reaches 50; index 1
    // begins at (4, 0, 4).
    const float s = ((++step / 50 + index) % 2) ? 4.0f : -4.0f;
    // This replaces the whole velocity, so what the last step's collisions did to it is dropped
    // and y starts each step at 0.
    _rb->set_velocity({s, 0, (index % 2) ? s : -s});
  }
  // Cached once because FixedUpdate uses it every step. The Rigidbody must already be on the
  // object when Start runs, and BuildFloor adds it before the Walker.
  void Start() override { _rb = gameObject()->GetComponent<Rigidbody>(); }
  void OnCollisionEnter(const Collision&) override { ++g_events; }
  void OnTriggerEnter(Collider*) override { ++g_events; }

 private:
  Rigidbody* _rb = nullptr;
};

// Wraps around the floor by moving its transform (a teleport), as pooled bullets are re-fired.
class Shot : public Behaviour {
  ENGINE_COMPONENT(Shot)
 public:
  void FixedUpdate() override {
    Transform* t = transform();
    const Vector3 p = t->position();
    // Only the far z edge needs a test because each bullet's velocity has a positive z part; x can
    // run out on either side.
    if (p.z > 12) t->set_position({p.x, p.y, -12});
    if (p.x > 12 || p.x < -12) t->set_position({0, p.y, p.z});
  }
  void OnTriggerEnter(Collider*) override { ++g_events; }
  void OnTriggerStay(Collider*) override { ++g_events; }
};

GameObject* Make(const std::string& name, Vector3 p, int layer) {
  GameObject* go = World::Get().CreateGameObject(name);
  go->transform()->set_position(p);
  go->set_layer(layer);
  return go;
}

// 40 static walls and floor zones, 60 dynamic characters, 200 kinematic trigger bullets.
void BuildFloor() {
  Application::Reset();
  InstallPhysicsSystem();
  Physics::ResetLayerCollisions();
  // Without this the 200 bullets, all at the same height and on crossing headings, would also
  // trigger on one another.
  Physics::IgnoreLayerCollision(kBullet, kBullet);
  for (int i = 0; i < 40; ++i) {
    // Ten of the 40 are zones. With eight to a row they fill columns 3 and 7, at x -1.5 and 10.5,
    // and the other 30 are walls.
    const bool zone = i % 4 == 3;
    GameObject* go = Make("Static", {(i % 8) * 3.0f - 10.5f, 0, (i / 8) * 5.0f - 10.0f}, zone ? kFloor : kWall);
    auto* box = go->AddComponent<BoxCollider>();
    box->set_size(zone ? Vector3{2, 0.4f, 2} : Vector3{2, 2, 0.4f});
    box->set_isTrigger(zone);
  }
  for (int i = 0; i < 60; ++i) {
    GameObject* go = Make("Character", {(i % 10) * 2.0f - 9.0f, 0, (i / 10) * 3.0f - 9.0f}, i == 0 ? kPlayer : kEnemy);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->set_radius(0.35f);
    capsule->set_height(1.4f);
    go->AddComponent<Rigidbody>();
    go->AddComponent<Walker>()->index = i;
  }
  for (int i = 0; i < 200; ++i) {
    GameObject* go = Make("Bullet", {(i % 20) - 10.0f, 0.5f, (i / 20) * 2.0f - 10.0f}, kBullet);
    go->AddComponent<SphereCollider>()->set_radius(0.15f);
    go->GetComponent<SphereCollider>()->set_isTrigger(true);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->set_isKinematic(true);
    // The heading cycles through left-forward, straight and right-forward. Normalizing first gives
    // all three a speed of 20, or 0.4 units a step, more than a bullet's 0.3 diameter.
    rb->set_velocity(Vector3{(i % 3) - 1.0f, 0, 1.0f}.normalized() * 20.0f);
    go->AddComponent<Shot>();
  }
  World::Get().FixedStep(kDt);  // Starts run, shapes settle
}

void BM_ComponentStepBusyFloor(benchmark::State& state) {
  BuildFloor();
  // Cleared here so that callbacks from the step inside BuildFloor stay out of the average.
  g_events = 0;
  for (auto _ : state) World::Get().FixedStep(kDt);
  state.counters["callbacks/step"] =
      benchmark::Counter(static_cast<double>(g_events) / static_cast<double>(state.iterations()));
  Application::Reset();
}
BENCHMARK(BM_ComponentStepBusyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
