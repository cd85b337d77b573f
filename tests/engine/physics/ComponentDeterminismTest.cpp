// The same scene run twice through the frame loop ends in the same state.

#include <cmath>

#include "ComponentScene.h"

namespace engine {
namespace {

using namespace physics_test;

// Steers its body toward a point that moves on a fixed pattern, and bounces
// its heading off whatever it touches.
class Wanderer : public Behaviour {
  ENGINE_COMPONENT(Wanderer)
 public:
  int seed = 0;
  void FixedUpdate() override {
    ++_step;
    const float a = static_cast<float>((_step * 7 + seed * 31) % 360) * 0.0174533f;
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    rb->set_velocity(Vector3(std::cos(a), 0, std::sin(a)) * (2.0f + static_cast<float>(seed % 3)) + _push);
    _push = _push * 0.9f;
  }
  void OnCollisionEnter(const Collision& c) override { _push = c.normal * 3.0f; }
  void OnTriggerEnter(Collider*) override { ++hits; }
  int hits = 0;

 private:
  int _step = 0;
  Vector3 _push;
};

uint64_t RunArena() {
  Application::Reset();
  InstallPhysicsSystem();
  auto wallAt = [](Vector3 p, Vector3 size) {
    GameObject* w = World::Get().CreateGameObject("Wall");
    w->transform()->set_position(p);
    w->AddComponent<BoxCollider>()->set_size(size);
  };
  wallAt({0, 0, -10}, {20, 2, 1});
  wallAt({0, 0, 10}, {20, 2, 1});
  wallAt({-10, 0, 0}, {1, 2, 20});
  wallAt({10, 0, 0}, {1, 2, 20});
  for (int i = 0; i < 20; ++i) {
    GameObject* go = World::Get().CreateGameObject("Walker" + std::to_string(i));
    go->transform()->set_position({static_cast<float>(i % 5) * 3 - 6, 0, static_cast<float>(i / 5) * 3 - 4.5f});
    go->AddComponent<CapsuleCollider>()->set_radius(0.4f);
    go->AddComponent<Rigidbody>();
    go->AddComponent<Wanderer>()->seed = i;
  }
  for (int i = 0; i < 6; ++i) {
    GameObject* zone = World::Get().CreateGameObject("Zone" + std::to_string(i));
    zone->transform()->set_position({static_cast<float>(i) * 3 - 7.5f, 0, 0});
    zone->AddComponent<SphereCollider>()->set_isTrigger(true);
  }
  // 10 000 fixed steps of 0.02 s are 6 000 frames of 1/30 s.
  for (int f = 0; f < 6000; ++f) Application::Frame();
  return World::Get().StateHash();
}

TEST(ComponentDeterminismTest, TenThousandStepsTwiceGiveTheSameState) {
  const uint64_t first = RunArena();
  const uint64_t second = RunArena();
  Application::Reset();
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace engine
