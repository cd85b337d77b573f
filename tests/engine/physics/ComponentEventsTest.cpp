// Trigger and collision reports through the frame loop, and their safety
// when callbacks destroy or deactivate objects.

#include "ComponentScene.h"

namespace engine {
namespace {

using namespace physics_test;

// Frames of 1/30 s hold 1 or 2 fixed steps of 0.02 s: 3 frames, 5 steps.
constexpr int kFrames = 3;
constexpr int kSteps = 5;

class TriggerTest : public PhysicsComponentTest {
 protected:
  void SetUp() override {
    PhysicsComponentTest::SetUp();
    zone = Make("Zone", {0, 0, 0});
    AddBox(zone, {2, 2, 2}, true);
    zoneLog = zone->AddComponent<Recorder>();
    visitor = Make("Visitor", {0.5f, 0, 0});
    AddSphere(visitor, 0.5f);
    visitor->AddComponent<Rigidbody>()->set_isKinematic(true);
    visitorLog = visitor->AddComponent<Recorder>();
  }
  GameObject* zone = nullptr;
  GameObject* visitor = nullptr;
  Recorder* zoneLog = nullptr;
  Recorder* visitorLog = nullptr;
};

TEST_F(TriggerTest, EnterOnceAndStayEveryFixedStepToBothSides) {
  Frames(kFrames);
  EXPECT_EQ(zoneLog->Count("Enter Visitor"), 1);
  EXPECT_EQ(zoneLog->Count("Stay Visitor"), kSteps);
  EXPECT_EQ(visitorLog->Count("Enter Zone"), 1);
  EXPECT_EQ(visitorLog->Count("Stay Zone"), kSteps);
  EXPECT_EQ(zoneLog->log.front(), "Enter Visitor");
}

TEST_F(TriggerTest, DeactivatingOneSideGivesTheOtherItsExit) {
  Frames(kFrames);
  visitor->SetActive(false);
  Frames(kFrames);
  EXPECT_EQ(zoneLog->Count("Exit Visitor"), 1);
  EXPECT_EQ(zoneLog->Count("Stay Visitor"), kSteps);  // nothing after the exit
  EXPECT_EQ(visitorLog->Count("Exit Zone"), 0);       // inactive objects hear nothing

  visitor->SetActive(true);
  Frames(1);
  EXPECT_EQ(zoneLog->Count("Enter Visitor"), 2);
}

TEST_F(TriggerTest, DisabledColliderLeavesAndComesBack) {
  Frames(1);
  visitor->GetComponent<SphereCollider>()->set_enabled(false);
  Frames(1);
  EXPECT_EQ(zoneLog->Count("Exit Visitor"), 1);
  EXPECT_EQ(visitorLog->Count("Exit Zone"), 1);  // the object itself is still active
  visitor->GetComponent<SphereCollider>()->set_enabled(true);
  Frames(1);
  EXPECT_EQ(zoneLog->Count("Enter Visitor"), 2);
}

TEST_F(TriggerTest, MovingOutByTransformEndsTheOverlap) {
  Frames(1);
  visitor->transform()->set_position({10, 0, 0});
  Frames(1);
  EXPECT_EQ(zoneLog->Count("Exit Visitor"), 1);
}

TEST_F(TriggerTest, LayerChangedAtRunTimeReachesTheWorld) {
  Physics::IgnoreLayerCollision(3, 0);
  visitor->set_layer(3);
  Frames(kFrames);
  EXPECT_TRUE(zoneLog->log.empty());
  visitor->set_layer(0);
  Frames(1);
  EXPECT_EQ(zoneLog->Count("Enter Visitor"), 1);
}

TEST_F(PhysicsComponentTest, ChildColliderReportsToItsOwnObject) {
  GameObject* zone = Make("Zone", {0, 0, 0});
  AddBox(zone, {2, 2, 2}, true);
  GameObject* body = Make("Body", {5, 0, 0});
  body->AddComponent<Rigidbody>()->set_isKinematic(true);
  auto* bodyLog = body->AddComponent<Recorder>();
  GameObject* hand = Make("Hand", {5, 0, 1}, body->transform());
  auto* handCollider = AddSphere(hand, 0.3f);
  auto* handLog = hand->AddComponent<Recorder>();
  Frames(1);
  EXPECT_EQ(handCollider->attachedRigidbody(), body->GetComponent<Rigidbody>());

  // The body carries the child into the zone.
  body->GetComponent<Rigidbody>()->set_velocity({-50, 0, 0});
  Frames(kFrames);
  EXPECT_GE(handLog->Count("Enter Zone"), 1);
  EXPECT_TRUE(bodyLog->log.empty());
  EXPECT_LT(hand->transform()->position().x, 5.0f);
}

TEST_F(PhysicsComponentTest, SolidContactReportsCollisionEnterWithNormalTowardEachSide) {
  GameObject* wall = Make("Wall", {2, 0, 0});
  AddBox(wall, {1, 4, 4});
  auto* wallLog = wall->AddComponent<Recorder>();
  GameObject* ball = Make("Ball", {0, 0, 0});
  AddSphere(ball, 0.5f);
  ball->AddComponent<Rigidbody>()->set_velocity({5, 0, 0});
  auto* ballLog = ball->AddComponent<Recorder>();
  Frames(10);
  ASSERT_EQ(ballLog->Count("CollisionEnter Wall"), 1);
  ASSERT_EQ(wallLog->Count("CollisionEnter Ball"), 1);
  EXPECT_LT(ballLog->lastCollision.normal.x, -0.9f);  // from the wall toward the ball
  EXPECT_GT(wallLog->lastCollision.normal.x, 0.9f);
  EXPECT_GT(ballLog->lastCollision.relativeVelocity.x, 0.0f);
  EXPECT_EQ(ballLog->lastCollision.collider, wall->GetComponent<BoxCollider>());
}

// Ends itself and its visitor on the first contact, as a bullet would.
class DestroyOnEnter : public Behaviour {
  ENGINE_COMPONENT(DestroyOnEnter)
 public:
  bool immediate = false;
  void OnTriggerEnter(Collider* other) override {
    if (immediate) {
      World::Get().DestroyImmediate(other->gameObject());
      World::Get().DestroyImmediate(gameObject());
    } else {
      World::Get().Destroy(other->gameObject());
      World::Get().Destroy(gameObject());
    }
  }
};

// Counts into a number that outlives the object.
class Tally : public Behaviour {
  ENGINE_COMPONENT(Tally)
 public:
  int* count = nullptr;
  void OnTriggerEnter(Collider*) override { ++*count; }
  void OnTriggerStay(Collider*) override { ++*count; }
};

class DestroyInCallbackTest : public PhysicsComponentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyInCallbackTest, LaterReportsOfThatStepAreSafeAndSilent) {
  GameObject* bullet = Make("Bullet", {0, 0, 0});
  AddSphere(bullet, 0.5f, true);
  bullet->AddComponent<Rigidbody>()->set_isKinematic(true);
  bullet->AddComponent<DestroyOnEnter>()->immediate = GetParam();
  GameObject* target = Make("Target", {0.2f, 0, 0});
  AddSphere(target, 0.5f);
  int targetHeard = 0;
  target->AddComponent<Tally>()->count = &targetHeard;
  GameObject* witness = Make("Witness", {-0.2f, 0, 0});
  AddSphere(witness, 0.5f);
  auto* witnessLog = witness->AddComponent<Recorder>();
  const ObjectId targetId = target->id();
  Frames(kFrames);
  EXPECT_EQ(Object::Resolve(targetId), nullptr);
  EXPECT_EQ(World::Get().Find("Bullet"), nullptr);
  // The bullet heard first (it was made first) and destroyed the target, which
  // then hears nothing. A bullet destroyed at the end of the frame is still
  // heard by the witness it overlapped; one destroyed at once is gone for it too.
  EXPECT_EQ(targetHeard, 0);
  EXPECT_EQ(witnessLog->Count("Enter Bullet"), GetParam() ? 0 : 1);
  Frames(kFrames);
  EXPECT_EQ(PhysicsSystem::Get()->world().ColliderCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(DeferredAndImmediate, DestroyInCallbackTest, ::testing::Bool());

}  // namespace
}  // namespace engine
