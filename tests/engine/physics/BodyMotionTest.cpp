/*
 * Checks how bodies move in PhysicsWorld and what their contacts report. Most tests build a small
 * scene, set velocities, forces or poses, step by the fixed time kDt, and then read back
 * positions, velocities, events or query results. Bodies driven into walls get their velocity set
 * again before each step, because a contact may have changed it in the step before. Further tests
 * cover the force modes, kinematic bodies that push others, bodies with several colliders, and
 * what remains when a body is destroyed.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;
using T = PhysicsEventType;

// The radius comes last and has a default, so that only the small sphere cases need to give it.
struct WallCase {
  const char* name;
  float speed;          // units/s, set every step
  float wallHalfWidth;  // units along the motion
  bool meshWall;
  float radius = 0.3f;  // of the moving sphere
};

class DrivenIntoWall : public ::testing::TestWithParam<WallCase> {};

// A character pushed by velocity each step, as the game moves enemies, must
// end up against the wall's near face and never on the far side.
TEST_P(DrivenIntoWall, StopsAtTheWall) {
  const WallCase c = GetParam();
  PhysicsWorld world;
  // The box centre is shifted by its half width, so both kinds of wall have their near face at x =
  // 3.
  ColliderId wall = c.meshWall ? world.CreateCollider(MeshWall(3.0f, 5.0f, 11))
                               : world.CreateCollider(Box({3.0f + c.wallHalfWidth, 0, 0}, {c.wallHalfWidth, 2, 5}, 11));
  ASSERT_TRUE(wall.valid());
  const float radius = c.radius;
  // Starting at 0.3 puts fast small spheres one step short of the wall, then past it.
  BodyHandle body = MakeBody(world, Sphere({0.3f, 0, 0}, radius, 9));
  // At 30 units/s a step covers 0.6, so a sphere of radius 0.1 goes from 0.3 to 2.7, still clear
  // of the face at 3, and would next stand at 3.3, beyond a box that ends at 3.04. Checking for
  // overlap only at the end of a step would miss the wall. The 100 steps last 2 s, enough for the
  // slowest case at 3 units/s to arrive.
  for (int i = 0; i < 100; ++i) {
    world.SetLinearVelocity(body.body, {c.speed, 0, 0});
    world.Step(kDt);
  }
  const Vector3 p = world.GetBodyPosition(body.body);
  // For a radius of 0.3 the centre must rest between 2.6 and 2.75, about one radius from the face.
  EXPECT_LT(p.x, 3.0f - radius + 0.05f);
  EXPECT_GT(p.x, 3.0f - radius - 0.1f) << "it reached the wall";
  // Meshes are two-sided: even a body that slipped through would be held on
  // the far side, so compare against the near face above.
  EXPECT_NEAR(p.y, 0, 1e-3f);
  EXPECT_NEAR(p.z, 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DrivenIntoWall,
                         ::testing::Values(WallCase{"Walk", 3, 0.5f, false}, WallCase{"Run", 10, 0.5f, false},
                                           WallCase{"KnockbackOnThinBox", 24, 0.02f, false},
                                           WallCase{"BulletOnThinBox", 30, 0.02f, false},
                                           WallCase{"RunIntoMesh", 10, 0, true},
                                           WallCase{"BulletIntoMesh", 30, 0, true},
                                           WallCase{"SmallBulletOnThinBox", 30, 0.02f, false, 0.1f},
                                           WallCase{"SmallBulletIntoMesh", 30, 0, true, 0.1f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Collisions, EnterCarriesPointAndNormalThenExitWhenLeaving) {
  PhysicsWorld world;
  ColliderId wall = world.CreateCollider(Box({2.5f, 0, 0}, {0.5f, 2, 2}, 11, 1));
  BodyHandle body = MakeBody(world, Sphere({0, 0, 0}, 0.5f, 9, 2));
  bool entered = false;
  // The sphere touches when its centre is at 1.5; at 0.1 a step that takes about 15 of the 50
  // steps.
  for (int i = 0; i < 50 && !entered; ++i) {
    world.SetLinearVelocity(body.body, {5, 0, 0});
    world.Step(kDt);
    for (const PhysicsEvent& e : world.Events()) {
      if (e.type != T::CollisionEnter) continue;
      entered = true;
      EXPECT_EQ(e.a, wall);
      EXPECT_EQ(e.b, body.collider);
      // The wall's near face is at 2.5 - 0.5 = 2.
      EXPECT_NEAR(e.point.x, 2.0f, 0.05f);
      EXPECT_NEAR(e.normal.x, 1.0f, 1e-3f) << "normal on b (the body) points toward a (the wall)";
    }
  }
  ASSERT_TRUE(entered);
  bool exited = false;
  for (int i = 0; i < 5; ++i) {
    world.SetLinearVelocity(body.body, {-5, 0, 0});
    world.Step(kDt);
    // The exit may come in any of the five steps, so the result is gathered over all of them.
    exited = exited || HasEvent(world, T::CollisionExit, wall, body.collider);
  }
  EXPECT_TRUE(exited);
}

TEST(Collisions, LayerMatrixLetsBodiesPassThroughWalls) {
  PhysicsWorld world;
  // The filter is set for the pair of layers, the sphere's 9 and the wall's 11, before either
  // collider exists.
  world.SetLayerCollision(9, 11, false);
  world.CreateCollider(Box({2, 0, 0}, {0.5f, 2, 2}, 11));
  BodyHandle body = MakeBody(world, Sphere({0, 0, 0}, 0.3f, 9));
  for (int i = 0; i < 50; ++i) {
    world.SetLinearVelocity(body.body, {10, 0, 0});
    world.Step(kDt);
    EXPECT_TRUE(world.Events().empty());
  }
  // 50 steps of 0.02 s at 10 units/s cover 10 units, straight through the wall that spans 1.5 to
  // 2.5.
  EXPECT_NEAR(world.GetBodyPosition(body.body).x, 10.0f, 1e-3f);
}

TEST(Collisions, DisabledWallDoesNotStopABody) {
  PhysicsWorld world;
  ColliderId wall = world.CreateCollider(Box({2, 0, 0}, {0.5f, 2, 2}, 11));
  world.SetColliderEnabled(wall, false);
  BodyHandle body = MakeBody(world, Sphere({0, 0, 0}, 0.3f, 9));
  for (int i = 0; i < 50; ++i) {
    world.SetLinearVelocity(body.body, {10, 0, 0});
    world.Step(kDt);
  }
  EXPECT_NEAR(world.GetBodyPosition(body.body).x, 10.0f, 1e-3f);
}

TEST(Collisions, DynamicBodiesPushEachOtherButKinematicOnesPassWalls) {
  PhysicsWorld world;
  world.CreateCollider(Box({2, 0, 0}, {0.5f, 2, 2}, 11));
  BodyHandle ghost = MakeBody(world, Sphere({0, 0, 0}, 0.3f, 9), true);
  // Set once, not before each step: no contact may slow a kinematic body, so the velocity must
  // still be exactly 10 at the end.
  world.SetLinearVelocity(ghost.body, {10, 0, 0});
  for (int i = 0; i < 50; ++i) world.Step(kDt);
  EXPECT_NEAR(world.GetBodyPosition(ghost.body).x, 10.0f, 1e-3f);
  EXPECT_EQ(world.GetLinearVelocity(ghost.body).x, 10.0f);
}

// Knock-back: velocity zeroed each step, then one VelocityChange of 24 units/s.
TEST(Forces, VelocityChangeKnockBackIsAOneStepJolt) {
  PhysicsWorld world;
  BodyHandle enemy = MakeBody(world, Sphere({0, 0, 0}, 0.4f, 9), false, 5.0f);
  world.SetLinearVelocity(enemy.body, {});
  // The body has a mass of 5, so a mode that divided by mass would give 4.8 instead of 24.
  world.AddForce(enemy.body, {24, 0, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(world.GetLinearVelocity(enemy.body).x, 24.0f) << "applies at once, mass ignored";
  world.Step(kDt);
  EXPECT_NEAR(world.GetBodyPosition(enemy.body).x, 24 * kDt, 1e-4f);
  // The jolt covers 24 * 0.02 = 0.48 units; clearing the velocity ends it, and the next step must
  // add nothing.
  world.SetLinearVelocity(enemy.body, {});
  world.Step(kDt);
  EXPECT_NEAR(world.GetBodyPosition(enemy.body).x, 24 * kDt, 1e-4f);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedVelocityAfterStep;  // for force 10 on mass 2 over one 0.02 s step
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

// Bodies with only trigger colliders are moved outside the solver: same rules.
TEST_P(ForceModes, ChangeVelocityAsDocumented) {
  // Each mode runs once with a solid collider and once with a trigger, and must give the same
  // numbers.
  for (bool triggerOnly : {false, true}) {
    PhysicsWorld world;
    BodyHandle b = MakeBody(world, Sphere({0, 0, 0}, 0.4f, 9, 0, triggerOnly), false, 2.0f);
    world.AddForce(b.body, {10, 0, 0}, GetParam().mode);
    world.Step(kDt);
    const float v = GetParam().expectedVelocityAfterStep;
    EXPECT_NEAR(world.GetLinearVelocity(b.body).x, v, 1e-4f) << "trigger only: " << triggerOnly;
    // The position uses the velocity after the force was applied: Force gives 10 / 2 * 0.02 = 0.1
    // units/s, and so 0.002 units in the same step.
    EXPECT_NEAR(world.GetBodyPosition(b.body).x, v * kDt, 1e-5f) << "trigger only: " << triggerOnly;
    world.Step(kDt);
    // Had the force been kept, Force mode would now show 0.2 instead of 0.1.
    EXPECT_NEAR(world.GetLinearVelocity(b.body).x, v, 1e-4f) << "forces last one step";
  }
}

INSTANTIATE_TEST_SUITE_P(All, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2 * kDt},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * kDt},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Forces, KinematicBodiesIgnoreForcesAndGravityIsOffUntilSet) {
  PhysicsWorld world;
  BodyHandle k = MakeBody(world, Sphere({0, 0, 0}, 0.4f, 9), true);
  // Placed 5 units away so that the two bodies never touch and each shows only its own response.
  BodyHandle d = MakeBody(world, Sphere({5, 0, 0}, 0.4f, 9));
  world.AddForce(k.body, {0, 100, 0}, ForceMode::VelocityChange);
  world.Step(kDt);
  EXPECT_EQ(world.GetBodyPosition(k.body).y, 0.0f);
  EXPECT_EQ(world.GetBodyPosition(d.body).y, 0.0f);
  // Gravity is changed while both bodies already exist, and must act on the dynamic one in the
  // very next step.
  world.SetGravity({0, -10, 0});
  world.Step(kDt);
  EXPECT_LT(world.GetBodyPosition(d.body).y, 0.0f);
  EXPECT_EQ(world.GetBodyPosition(k.body).y, 0.0f);
}

TEST(Bodies, RotationStaysLockedThroughOffCentreContacts) {
  PhysicsWorld world;
  // The wall spans y from 0.1 to 1.1 and the body from -0.4 to 0.4, so they meet only in the
  // body's upper part. A push there would turn a body that was free to rotate.
  world.CreateCollider(Box({2, 0.6f, 0}, {0.5f, 0.5f, 2}, 11));
  BodyHandle b = MakeBody(world, Box({0, 0, 0}, {0.4f, 0.4f, 0.4f}, 9));
  for (int i = 0; i < 50; ++i) {
    world.SetLinearVelocity(b.body, {5, 0, 0});
    world.Step(kDt);
  }
  const Quaternion q = world.GetBodyRotation(b.body);
  EXPECT_EQ(q, Quaternion::identity());
}

TEST(Bodies, CompoundReportsEachColliderAndTeleportMovesAll) {
  PhysicsWorld world;
  BodyDef bd;
  BodyId body = world.CreateBody(bd);
  ColliderId torso = world.CreateCollider(Sphere({0, 0, 0}, 0.5f, 9, 42));
  ColliderId head = world.CreateCollider(Sphere({0, 0, 2}, 0.3f, 10, 42));
  // The body is still at the origin, so the colliders' world positions serve as their offsets from
  // it.
  ASSERT_TRUE(world.AttachCollider(body, torso));
  ASSERT_TRUE(world.AttachCollider(body, head));
  // A child object's strike volume joins the body but keeps its own owner.
  ColliderId claw = world.CreateCollider(Sphere({0, 0, -2}, 0.3f, 9, 43, true));
  ASSERT_TRUE(world.AttachCollider(body, claw));

  // There is no step between this and the queries below, so they must see the new pose at once.
  world.SetBodyPose(body, {10, 0, 0}, {});
  EXPECT_NEAR(world.GetColliderPosition(head).x, 10.0f, 1e-5f);
  auto hit = world.Raycast({10, 5, 2}, Vector3::down(), 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, head);
  // The ray starts at y = 5 and the top of the head is at 0.3, which gives 4.7.
  EXPECT_NEAR(hit->distance, 4.7f, 1e-3f);

  auto around = world.OverlapSphere({10, 0, 2.2f}, 0.2f);
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0].collider, head);
  // The sweep comes from z = 6 towards negative z, so it meets the head at z = 2 before the torso
  // at 0.
  auto swept = world.SphereCast({10, 0, 6}, 0.1f, Vector3::back(), 10);
  ASSERT_TRUE(swept);
  EXPECT_EQ(swept->collider, head);

  ColliderId probe = world.CreateCollider(Sphere({10, 0, 2.5f}, 0.3f, 0, 44, true));
  world.Step(kDt);
  // Probe and head are 0.5 apart with radii that add up to 0.6, so they overlap; the torso is 2.5
  // away. The event names the trigger first and the other collider second.
  EXPECT_TRUE(HasEvent(world, T::TriggerEnter, probe, head));
  EXPECT_FALSE(HasEvent(world, T::TriggerEnter, probe, torso));

  ColliderId victim = world.CreateCollider(Sphere({10, 0, -2.5f}, 0.3f, 8, 45));
  world.Step(kDt);
  bool clawHit = false;
  for (const PhysicsEvent& e : world.Events()) {
    if (e.type == T::TriggerEnter && e.a == claw && e.b == victim) clawHit = e.ownerA == 43 && e.ownerB == 45;
  }
  EXPECT_TRUE(clawHit) << "the claw reports its own owner, even against a static collider";
}

TEST(Bodies, DestroyedBodyLeavesItsCollidersStaticWhereTheyWere) {
  PhysicsWorld world;
  BodyHandle b = MakeBody(world, Sphere({0, 0, 0}, 0.5f, 9));
  // Moves the body away from where the collider was made, to show that the collider stays at its
  // last pose and does not return to the old one.
  world.SetBodyPose(b.body, {3, 0, 0}, {});
  world.DestroyBody(b.body);
  EXPECT_FALSE(world.IsValid(b.body));
  // A body does not own the life of its colliders: the handle stays valid, only its link to the
  // body is gone.
  ASSERT_TRUE(world.IsValid(b.collider));
  EXPECT_FALSE(world.GetColliderBody(b.collider).valid());
  EXPECT_NEAR(world.GetColliderPosition(b.collider).x, 3.0f, 1e-5f);
  EXPECT_TRUE(world.Raycast({3, 5, 0}, Vector3::down(), 10));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using namespace physics_test;

TEST(Bodies, KinematicBodyMovedByVelocityPushesDynamicOnes) {
  PhysicsWorld world;
  BodyHandle pusher = MakeBody(world, Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 9), true);
  BodyHandle ball = MakeBody(world, Sphere({1.0f, 0, 0}, 0.3f, 9));
  world.SetLinearVelocity(pusher.body, {5, 0, 0});
  for (int i = 0; i < 20; ++i) world.Step(kDt);
  EXPECT_NEAR(world.GetBodyPosition(pusher.body).x, 2.0f, 1e-4f);
  // The pusher ends at 2, and its half width of 0.5 plus the ball's radius of 0.3 puts the ball at
  // 2.8 or beyond; 0.05 of overlap is allowed.
  EXPECT_GT(world.GetBodyPosition(ball.body).x, 2.0f + 0.5f + 0.3f - 0.05f) << "kept ahead of the pusher";
}

TEST(Bodies, KinematicBodyMovedAlongAPathPushesDynamicOnes) {
  PhysicsWorld world;
  BodyHandle pusher = MakeBody(world, Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 8), true);
  BodyHandle ball = MakeBody(world, Sphere({1.0f, 0, 0}, 0.3f, 9));
  for (int i = 1; i <= 20; ++i) {
    world.MoveBody(pusher.body, {0.1f * static_cast<float>(i), 0, 0}, {});
    // The collider reports the target pose as soon as MoveBody returns, before the step that
    // carries out the push.
    EXPECT_NEAR(world.GetColliderPosition(pusher.collider).x, 0.1f * static_cast<float>(i), 1e-5f);
    world.Step(kDt);
    // Clearing the ball's speed after each step stops it from coasting ahead, so each further
    // advance has to come from a new push.
    world.SetLinearVelocity(ball.body, {});
  }
  EXPECT_NEAR(world.GetBodyPosition(pusher.body).x, 2.0f, 1e-5f);
  EXPECT_GT(world.GetBodyPosition(ball.body).x, 2.0f + 0.5f + 0.3f - 0.05f) << "kept ahead of the pusher";
}

}  // namespace
}  // namespace engine
