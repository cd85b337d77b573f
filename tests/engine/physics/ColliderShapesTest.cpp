/*
 * Shoots rays down at colliders and compares the height they meet with a worked-out value. A table
 * of shapes feeds one parameterised test, where each row gets its own PhysicsWorld and is probed
 * without a step. The other tests change a live collider by pose, enabled flag or its body's
 * kinematic switch, then look for the effect in raycasts, body positions and contact events.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;

struct ShapeCase {
  const char* name;
  ColliderDef def;
  float expectedTop;  // world height of the top surface under the probe ray at x = z = 0
};

// height is the full length with the round ends included, so 2.0 puts an upright tip at 1.0.
ColliderDef Capsule(CapsuleAxis axis, float radius, float height) {
  ColliderDef d;
  d.shape = ColliderShape::Capsule;
  d.axis = axis;
  d.radius = radius;
  d.height = height;
  return d;
}

// Works on a copy of d. A center or position left out still overwrites the one in d with the
// default.
ColliderDef With(ColliderDef d, Vector3 scale, Vector3 center = {}, Vector3 position = {}) {
  d.scale = scale;
  d.center = center;
  d.position = position;
  return d;
}

// Box sizes are half extents. In BoxCentreScaled the scale moves the centre too: position 1 +
// centre 1 * 2 + half height 0.5 * 2 = 4. A sphere takes the largest scale (0.5 * 3 = 1.5), a Z
// capsule's radius the larger of x and y (0.3 * 2 = 0.6).
std::vector<ShapeCase> Cases() {
  const Quaternion tiltZ90{0, 0, 0.70710678f, 0.70710678f};
  ColliderDef turned = Box({0, 0, 0}, {2, 0.5f, 0.5f});
  turned.rotation = tiltZ90;  // long axis now vertical
  return {
      {"Box", Box({0, 0, 0}, {1, 0.5f, 1}), 0.5f},
      {"BoxScaledPerAxis", With(Box({0, 0, 0}, {1, 0.5f, 1}), {1, 3, 1}), 1.5f},
      {"BoxCentreScaled", With(Box({0, 0, 0}, {1, 0.5f, 1}), {1, 2, 1}, {0, 1, 0}, {0, 1, 0}), 4.0f},
      {"BoxRotated", turned, 2.0f},
      {"SphereLargestAxis", With(Sphere({0, 0, 0}, 0.5f), {1, 0.2f, 3}), 1.5f},
      {"CapsuleUpright", Capsule(CapsuleAxis::Y, 0.3f, 2.0f), 1.0f},
      {"CapsuleLying", Capsule(CapsuleAxis::X, 0.3f, 2.0f), 0.3f},
      {"CapsuleShorterThanItsCaps", Capsule(CapsuleAxis::Y, 0.5f, 0.4f), 0.5f},
      {"CapsuleScaledLossy", With(Capsule(CapsuleAxis::Y, 0.3f, 2.0f), {2, 3, 1}), 3.0f},
      {"CapsuleRadiusFromCrossAxes", With(Capsule(CapsuleAxis::Z, 0.3f, 2.0f), {1, 2, 1}), 0.6f},
  };
}

class ColliderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderShapes, TopSurfaceIsWhereSizeScaleCentreAndRotationPutIt) {
  PhysicsWorld world;
  ColliderId id = world.CreateCollider(GetParam().def);
  ASSERT_TRUE(id.valid()) << world.LastError();
  auto hit = world.Raycast({0, 10, 0}, Vector3::down(), 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, GetParam().expectedTop, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(All, ColliderShapes, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ColliderPose, RescalingAndMovingAStaticColliderTakesEffectAtOnce) {
  PhysicsWorld world;
  ColliderId wall = world.CreateCollider(Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
  // Half height 0.5 * 2 = 1 around y = -1 puts the top at 0, seen by the ray without a Step.
  world.SetColliderPose(wall, {0, -1, 0}, {}, {1, 2, 1});
  auto hit = world.Raycast({0, 10, 0}, Vector3::down(), 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 0.0f, 2e-3f);
  world.SetColliderPose(wall, {5, 0, 0}, {});
  EXPECT_FALSE(world.Raycast({0, 10, 0}, Vector3::down(), 20));
}

// Jumpers switch their body collider off for the flight: nothing hits them and
// walls do not hold them; once back on, both work again.
TEST(ColliderPose, BodyColliderSwitchedOffAndOnAgain) {
  PhysicsWorld world;
  world.CreateCollider(Box({2, 0, 0}, {0.5f, 2, 2}, 11));
  BodyHandle jumper = MakeBody(world, Sphere({0, 0, 0}, 0.3f, 9, 5));
  world.SetColliderEnabled(jumper.collider, false);
  EXPECT_FALSE(world.Raycast({0, 5, 0}, Vector3::down(), 10));
  // 25 steps of 0.02 s at 10 units/s cover 5 units, across the wall that spans x 1.5 to 2.5.
  for (int i = 0; i < 25; ++i) {
    world.SetLinearVelocity(jumper.body, {10, 0, 0});
    world.Step(kDt);
  }
  EXPECT_NEAR(world.GetBodyPosition(jumper.body).x, 5.0f, 1e-3f) << "flew over the wall";
  world.SetColliderEnabled(jumper.collider, true);
  auto hit = world.Raycast({5, 5, 0}, Vector3::down(), 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->owner, 5u);
  // Unblocked, these 50 steps would end at x = -5.
  for (int i = 0; i < 50; ++i) {
    world.SetLinearVelocity(jumper.body, {-10, 0, 0});
    world.Step(kDt);
  }
  EXPECT_GT(world.GetBodyPosition(jumper.body).x, 2.5f) << "held by the wall again";
}

TEST(ColliderPose, KinematicSwitchStopsSolidContactEvents) {
  PhysicsWorld world;
  ColliderId wall = world.CreateCollider(Box({1, 0, 0}, {0.5f, 2, 2}, 11));
  // The sphere's edge, 0.2 + 0.3, just reaches the wall's face at 0.5.
  BodyHandle enemy = MakeBody(world, Sphere({0.2f, 0, 0}, 0.3f, 9));
  world.Step(kDt);
  ASSERT_TRUE(HasEvent(world, PhysicsEventType::CollisionEnter, wall, enemy.collider));
  world.SetKinematic(enemy.body, true);
  world.Step(kDt);
  EXPECT_TRUE(HasEvent(world, PhysicsEventType::CollisionExit, wall, enemy.collider));
  world.Step(kDt);
  EXPECT_TRUE(world.Events().empty());
}

}  // namespace
}  // namespace engine
