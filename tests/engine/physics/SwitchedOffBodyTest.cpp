// Bodies switched off and on again (what pooled bullets and enemies do many
// times a second): while off they touch nothing, are not hit and stay put;
// back on, the same body pairs, triggers and reports contacts as before.

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;
using T = PhysicsEventType;

struct SwitchCase {
  const char* name;
  bool bodyIsTrigger;  // a trigger-only body (a bullet) meets a solid block; else a solid body meets a zone
  bool kinematic;
};

class SwitchedOffBody : public ::testing::TestWithParam<SwitchCase> {
 protected:
  void SetUp() override {
    const SwitchCase& c = GetParam();
    other = world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}, 0, 100, !c.bodyIsTrigger));
    mover = MakeBody(world, Sphere({1.2f, 0, 0}, 0.5f, 0, 200, c.bodyIsTrigger), c.kinematic);
  }
  PhysicsWorld world;
  ColliderId other;
  BodyHandle mover;
};

TEST_P(SwitchedOffBody, LeavesWithAnExitIsNotHitAndComesBackPairingAsBefore) {
  world.Step(kDt);
  ASSERT_TRUE(HasEvent(world, T::TriggerEnter, other, mover.collider));

  world.SetBodyEnabled(mover.body, false);
  EXPECT_FALSE(world.IsBodyEnabled(mover.body));
  world.Step(kDt);
  EXPECT_TRUE(HasEvent(world, T::TriggerExit, other, mover.collider));
  EXPECT_EQ(CountEvents(world, T::TriggerStay), 0);
  world.Step(kDt);
  EXPECT_TRUE(world.Events().empty());
  // Rays and overlaps where only the body stands meet nothing.
  EXPECT_FALSE(world.Raycast({1.5f, 5, 0}, {0, -1, 0}, 10).has_value());
  EXPECT_TRUE(world.OverlapSphere({1.5f, 0, 0}, 0.1f).empty());

  world.SetBodyEnabled(mover.body, true);
  world.Step(kDt);
  EXPECT_TRUE(HasEvent(world, T::TriggerEnter, other, mover.collider));
  EXPECT_TRUE(HasEvent(world, T::TriggerStay, other, mover.collider));
  // Not rebuilt: the same handles name it.
  EXPECT_TRUE(world.IsValid(mover.body));
  EXPECT_EQ(world.GetColliderBody(mover.collider), mover.body);
  EXPECT_EQ(world.BodyCount(), 1u);
  EXPECT_EQ(world.ColliderCount(), 2u);
  const auto back = world.Raycast({1.5f, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->collider, mover.collider);
}

TEST_P(SwitchedOffBody, StaysWhereItWasSwitchedOffAndCanBePlacedMeanwhile) {
  world.SetLinearVelocity(mover.body, {3, 0, 0});
  world.SetBodyEnabled(mover.body, false);
  for (int i = 0; i < 5; ++i) world.Step(kDt);
  EXPECT_EQ(world.GetBodyPosition(mover.body), Vector3(1.2f, 0, 0));
  EXPECT_EQ(world.GetLinearVelocity(mover.body), Vector3::zero());  // switching off stopped it

  // Placed and given a speed while off, as a pool does before firing.
  world.SetBodyPose(mover.body, {0, 0, 6}, {});
  world.SetLinearVelocity(mover.body, {0, 0, -10});
  world.Step(kDt);
  EXPECT_EQ(world.GetBodyPosition(mover.body), Vector3(0, 0, 6));
  world.SetBodyEnabled(mover.body, true);
  int enters = 0;
  for (int i = 0; i < 30 && enters == 0; ++i) {
    world.Step(kDt);
    enters += HasEvent(world, T::TriggerEnter, other, mover.collider) ? 1 : 0;
  }
  EXPECT_EQ(enters, 1);
  EXPECT_LT(world.GetBodyPosition(mover.body).z, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchedOffBody,
                         ::testing::Values(SwitchCase{"BulletIntoBlock", true, false},
                                           SwitchCase{"DynamicIntoZone", false, false},
                                           SwitchCase{"KinematicIntoZone", false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Solid contacts: a dynamic ball switched off on its way to a wall and back on
// is stopped by the wall with its contact reported, as a fresh one would be.
TEST(SwitchedOffSolidBody, CollidesAndReportsItsContactAfterComingBack) {
  PhysicsWorld world;
  const ColliderId wall = world.CreateCollider(Box({3, 0, 0}, {0.5f, 2, 2}, 0, 100));
  const BodyHandle ball = MakeBody(world, Sphere({0, 0, 0}, 0.5f, 0, 200));
  world.SetBodyEnabled(ball.body, false);
  world.Step(kDt);
  world.SetBodyEnabled(ball.body, true);
  bool entered = false;
  for (int i = 0; i < 60; ++i) {
    world.SetLinearVelocity(ball.body, {5, 0, 0});
    world.Step(kDt);
    entered = entered || HasEvent(world, T::CollisionEnter, wall, ball.collider);
  }
  EXPECT_TRUE(entered);
  EXPECT_NEAR(world.GetBodyPosition(ball.body).x, 2.0f, 0.05f);  // wall face at 2.5, radius 0.5
  // And while off, the wall is all a ray along its path meets.
  world.SetBodyEnabled(ball.body, false);
  const auto hit = world.Raycast({-5, 0, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, wall);
}

// A collider switched off on its own rides on with its body and comes back on
// it; the body's other colliders keep touching meanwhile.
TEST(SwitchedOffCollider, OneOfTwoLeavesAndComesBackOnItsBody) {
  PhysicsWorld world;
  const ColliderId zoneA = world.CreateCollider(Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, 100, true));
  const ColliderId zoneB = world.CreateCollider(Box({0, 0, 4}, {0.5f, 0.5f, 0.5f}, 0, 101, true));
  const BodyHandle body = MakeBody(world, Sphere({0, 0, 0}, 0.3f, 0, 200));
  const ColliderId second = world.CreateCollider(Sphere({0, 0, 4}, 0.3f, 0, 200));
  ASSERT_TRUE(world.AttachCollider(body.body, second));
  world.Step(kDt);
  ASSERT_TRUE(HasEvent(world, T::TriggerEnter, zoneB, second));

  world.SetColliderEnabled(second, false);
  world.Step(kDt);
  EXPECT_TRUE(HasEvent(world, T::TriggerExit, zoneB, second));
  EXPECT_TRUE(HasEvent(world, T::TriggerStay, zoneA, body.collider));

  world.SetBodyPose(body.body, {1, 0, 0}, {});
  world.SetBodyPose(body.body, {0, 0, 0}, {});
  world.SetColliderEnabled(second, true);
  world.Step(kDt);
  EXPECT_TRUE(HasEvent(world, T::TriggerEnter, zoneB, second));
  EXPECT_EQ(world.GetColliderPosition(second), Vector3(0, 0, 4));
}

}  // namespace
}  // namespace engine
