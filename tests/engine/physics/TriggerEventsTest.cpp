/*
 * Checks the enter, stay and exit events that Step() leaves in Events() when a trigger is
 * involved. The tests change a pose, an enabled flag or a layer pair and then step, since the
 * change is reported by the next Step(). Each step starts a new list, which is why an exit is
 * followed by an empty one. TriggerFixture supplies a zone and a body to move; the TriggerPairs
 * tests build their own scenes.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;
using T = PhysicsEventType;

// A static trigger volume (a floor zone) and a kinematic body that the test
// moves in and out of it.
class TriggerFixture : public ::testing::Test {
 protected:
  // The zone is created first, which the id order checked in EventsCarryBothOwnersAndOrder relies
  // on. The body starts at x = 5, well clear of the zone's edge at x = 1. MakeBody's default
  // applies, so it is a dynamic body placed through SetBodyPose.
  void SetUp() override {
    zone = world.CreateCollider(Box({0, 0, 0}, {1, 0.5f, 1}, 15, 100, true));
    mover = MakeBody(world, Sphere({5, 0, 0}, 0.3f, 8, 200));
  }
  void MoveTo(Vector3 p) { world.SetBodyPose(mover.body, p, {}); }

  PhysicsWorld world;
  ColliderId zone;
  BodyHandle mover;
};

TEST_F(TriggerFixture, EnterAndStayOnFirstStepThenStayEveryStepThenExit) {
  world.Step(kDt);
  EXPECT_TRUE(world.Events().empty());

  MoveTo({0, 0, 0});
  world.Step(kDt);
  EXPECT_TRUE(HasEvent(world, T::TriggerEnter, zone, mover.collider));
  EXPECT_TRUE(HasEvent(world, T::TriggerStay, zone, mover.collider));

  for (int i = 0; i < 5; ++i) {
    world.Step(kDt);
    // One overlapping pair gives exactly one stay per step, and the enter is not repeated.
    EXPECT_EQ(CountEvents(world, T::TriggerStay), 1) << "step " << i;
    EXPECT_EQ(CountEvents(world, T::TriggerEnter), 0);
  }

  MoveTo({5, 0, 0});
  world.Step(kDt);
  EXPECT_TRUE(HasEvent(world, T::TriggerExit, zone, mover.collider));
  EXPECT_EQ(CountEvents(world, T::TriggerStay), 0);
  world.Step(kDt);
  EXPECT_TRUE(world.Events().empty());
}

TEST_F(TriggerFixture, EventsCarryBothOwnersAndOrder) {
  MoveTo({0.5f, 0, 0});
  world.Step(kDt);
  ASSERT_FALSE(world.Events().empty());
  const PhysicsEvent& e = world.Events().front();
  // Enter comes before the stay of the same step.
  EXPECT_EQ(e.type, T::TriggerEnter);
  EXPECT_LT(e.a, e.b);
  EXPECT_EQ(e.a, zone);
  EXPECT_EQ(e.ownerA, 100u);
  EXPECT_EQ(e.ownerB, 200u);
  EXPECT_TRUE(e.aIsTrigger);
  EXPECT_FALSE(e.bIsTrigger);
}

TEST_F(TriggerFixture, DisablingEitherSideEndsTheOverlap) {
  for (ColliderId side : {zone, mover.collider}) {
    // Changes nothing on a pass where the side is already enabled.
    world.SetColliderEnabled(side, true);
    MoveTo({0, 0, 0});
    world.Step(kDt);
    ASSERT_TRUE(HasEvent(world, T::TriggerStay, zone, mover.collider));
    world.SetColliderEnabled(side, false);
    world.Step(kDt);
    EXPECT_TRUE(HasEvent(world, T::TriggerExit, zone, mover.collider));
    world.Step(kDt);
    EXPECT_TRUE(world.Events().empty());
    world.SetColliderEnabled(side, true);
    world.Step(kDt);
    EXPECT_TRUE(HasEvent(world, T::TriggerEnter, zone, mover.collider)) << "re-enabled overlap starts again";
    // Parts the two again so that the next pass starts without an overlap.
    MoveTo({5, 0, 0});
    world.Step(kDt);
  }
}

TEST_F(TriggerFixture, DestroyingAColliderReportsExitWithItsOwner) {
  MoveTo({0, 0, 0});
  world.Step(kDt);
  world.DestroyCollider(mover.collider);
  world.Step(kDt);
  // The collider is already gone when the exit is reported, yet the event still carries its owner,
  // so a listener can tell who left.
  ASSERT_EQ(world.Events().size(), 1u);
  EXPECT_EQ(world.Events()[0].type, T::TriggerExit);
  EXPECT_EQ(world.Events()[0].ownerB, 200u);
}

TEST_F(TriggerFixture, LayerMatrixBlocksTriggerEvents) {
  world.SetLayerCollision(8, 15, false);
  MoveTo({0, 0, 0});
  world.Step(kDt);
  EXPECT_TRUE(world.Events().empty());
  // Switching the pair back on while overlapping starts the overlap.
  world.SetLayerCollision(8, 15, true);
  world.Step(kDt);
  EXPECT_TRUE(HasEvent(world, T::TriggerEnter, zone, mover.collider));
  // And switching it off again ends it.
  world.SetLayerCollision(15, 8, false);
  // The layers were passed as 15, 8 this time, so the setting must hold for the pair in either
  // order.
  world.Step(kDt);
  EXPECT_TRUE(HasEvent(world, T::TriggerExit, zone, mover.collider));
}

TEST(TriggerPairs, TriggerBulletTouchingTriggerVolumeCounts) {
  PhysicsWorld world;
  ColliderId volume = world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}, 19, 1, true));
  // Both sides are triggers; the pair counts because the bullet rides on a body, unlike the static
  // colliders in the next test.
  BodyHandle bullet = MakeBody(world, Sphere({0.5f, 0, 0}, 0.1f, 14, 2, true), true);
  world.Step(kDt);
  EXPECT_TRUE(HasEvent(world, T::TriggerEnter, volume, bullet.collider));
}

TEST(TriggerPairs, StaticCollidersNeverReportToEachOther) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}, 0, 1, true));
  world.CreateCollider(Box({0.5f, 0, 0}, {1, 1, 1}, 0, 2, false));
  world.CreateCollider(Box({0, 0.5f, 0}, {1, 1, 1}, 0, 3, true));
  world.Step(kDt);
  EXPECT_TRUE(world.Events().empty());
}

TEST(TriggerPairs, KinematicBulletMovedByVelocityEntersAndLeavesAnEnemy) {
  PhysicsWorld world;
  BodyHandle enemy = MakeBody(world, Sphere({0, 0, 0}, 0.5f, 9, 1));
  BodyHandle bullet = MakeBody(world, Sphere({-2, 0, 0}, 0.1f, 14, 2, true), true);
  // At 30 units a second a step of 0.02 moves the bullet 0.6, so from -2 it stops at -1.4, -0.8,
  // -0.2, 0.4 and 1.0. The spheres touch within 0.5 + 0.1 = 0.6, so only the stops at -0.2 and 0.4
  // overlap. A much faster bullet could step right over the enemy.
  world.SetLinearVelocity(bullet.body, {30, 0, 0});
  int enters = 0, exits = 0, stays = 0;
  for (int i = 0; i < 20; ++i) {
    world.Step(kDt);
    enters += HasEvent(world, T::TriggerEnter, enemy.collider, bullet.collider);
    stays += HasEvent(world, T::TriggerStay, enemy.collider, bullet.collider);
    exits += HasEvent(world, T::TriggerExit, enemy.collider, bullet.collider);
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_GE(stays, 1);
  // Twenty steps of 0.6 carry it 12 units, from -2 to 10, with no slowing on the way through.
  EXPECT_NEAR(world.GetBodyPosition(bullet.body).x, -2 + 30 * 20 * kDt, 1e-3f);
  EXPECT_NEAR(world.GetBodyPosition(enemy.body).x, 0, 1e-4f) << "a trigger bullet pushes nothing";
}

TEST(TriggerPairs, TriggerRidingABodyFollowsItAndIgnoresItsOwnBody) {
  PhysicsWorld world;
  BodyHandle enemy = MakeBody(world, Sphere({0, 0, 0}, 0.5f, 9, 7));
  ColliderDef claw = Box({0, 0, 1}, {0.3f, 0.3f, 0.3f}, 9, 7, true);
  ColliderId clawId = world.CreateCollider(claw);
  ASSERT_TRUE(world.AttachCollider(enemy.body, clawId));
  // Stands at the claw's z but 3 units along x, out of reach until the body moves.
  ColliderId player = world.CreateCollider(Sphere({3, 0, 1}, 0.3f, 8, 9));
  world.Step(kDt);
  EXPECT_TRUE(world.Events().empty()) << "a body's own colliders never pair";

  world.SetBodyPose(enemy.body, {3, 0, 0}, {});
  // The attached claw follows as soon as the pose is set, before a step runs, and keeps its offset
  // of 1 along z.
  EXPECT_NEAR(world.GetColliderPosition(clawId).x, 3, 1e-5f);
  world.Step(kDt);
  EXPECT_TRUE(HasEvent(world, T::TriggerEnter, clawId, player));
}

}  // namespace
}  // namespace engine
