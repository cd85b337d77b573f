// Objects that a pool puts away and brings back: their bodies are parked with
// them, not rebuilt, and come back where the game placed them meanwhile.

#include "ComponentScene.h"

namespace engine {
namespace {

using namespace physics_test;

class PooledBodyTest : public PhysicsComponentTest {
 protected:
  void SetUp() override {
    PhysicsComponentTest::SetUp();
    wall = Make("Wall", {3, 0, 0});
    AddBox(wall, {1, 4, 4});
    zone = Make("Zone", {0, 0, -6});
    AddBox(zone, {2, 2, 2}, true);
    zoneLog = zone->AddComponent<Recorder>();
    shot = Make("Shot", {0, 0, 0});
    AddSphere(shot, 0.5f, true);
    body = shot->AddComponent<Rigidbody>();
    shotLog = shot->AddComponent<Recorder>();
    Frames(1);
  }
  GameObject* wall = nullptr;
  GameObject* zone = nullptr;
  GameObject* shot = nullptr;
  Rigidbody* body = nullptr;
  Recorder* zoneLog = nullptr;
  Recorder* shotLog = nullptr;
};

TEST_F(PooledBodyTest, PutAwayAndBroughtBackKeepsItsBodyAndStartsWherePlacedAtRest) {
  body->set_velocity({0, 0, 4});
  Frames(1);
  const BodyId handle = body->handle();
  shot->SetActive(false);
  shot->transform()->set_position({0, 0, -6});  // moved by the pool while away
  Frames(2);
  EXPECT_EQ(body->handle(), handle);
  EXPECT_EQ(shot->GetComponent<SphereCollider>()->attachedRigidbody(), body);
  EXPECT_TRUE(zoneLog->log.empty());  // put away, it is nowhere

  shot->SetActive(true);
  EXPECT_EQ(body->handle(), handle);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  Frames(1);
  EXPECT_EQ(zoneLog->Count("Enter Shot"), 1);
  EXPECT_EQ(shotLog->Count("Enter Zone"), 1);
  EXPECT_EQ(shot->transform()->position(), Vector3(0, 0, -6));
}

TEST_F(PooledBodyTest, BroughtBackItFliesAndItsTriggerMeetsWhatItReaches) {
  shot->SetActive(false);
  Frames(1);
  shot->SetActive(true);
  shot->transform()->set_position({0, 0, 0});
  for (int i = 0; i < 30; ++i) {
    body->set_velocity({0, 0, -6});  // steered every frame, as bullets are
    Frames(1);
  }
  EXPECT_LT(shot->transform()->position().z, -5.0f);
  EXPECT_EQ(zoneLog->Count("Enter Shot"), 1);
  shot->SetActive(false);
  Frames(1);
  EXPECT_EQ(zoneLog->Count("Exit Shot"), 1);
}

TEST_F(PooledBodyTest, ASolidBodyBroughtBackIsStoppedByWalls) {
  shot->GetComponent<SphereCollider>()->set_isTrigger(false);
  Frames(1);
  shot->SetActive(false);
  Frames(1);
  shot->SetActive(true);
  for (int i = 0; i < 30; ++i) {
    body->set_velocity({6, 0, 0});
    Frames(1);
  }
  EXPECT_NEAR(shot->transform()->position().x, 2.0f, 0.05f);  // wall face at 2.5, radius 0.5
}

TEST_F(PooledBodyTest, BodySwitchedOffWhileAwayLeavesItsColliderStanding) {
  shot->SetActive(false);
  body->set_enabled(false);
  shot->SetActive(true);
  Frames(1);
  EXPECT_EQ(shot->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
  EXPECT_FALSE(body->handle().valid());
  // It stands as a static collider and follows its transform.
  shot->transform()->set_position({0, 5, 0});
  Frames(1);
  const auto hit =
      Physics::Raycast({0, 10, 0}, Vector3::down(), 20, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Collide);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject, shot);
}

}  // namespace
}  // namespace engine
