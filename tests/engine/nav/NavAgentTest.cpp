/*
 * Drives agents directly through a NavWorld, without game objects or a frame loop. The fixture
 * builds a walled floor, and a test then creates agents, gives them destinations and steps the
 * world before reading positions, velocities and status back. Some tests rebuild the mesh or use a
 * world of their own. Changes that take effect in a step, such as speed zero, are followed by one
 * step before the resting position is recorded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestScene.h"

using namespace engine;
using namespace navtest;

namespace {

// A failed build in SetUp is fatal, so the test body does not run without a mesh.
class NavAgent : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.Build(WalledFloor()).ok); }
  NavWorld world;
};

// Compares footprints only and ignores height. The margin widens the box on each side, so touching
// its edge already counts as inside.
bool InsideBox(Vector3 p, const NavBox& b, float margin) {
  return std::fabs(p.x - b.center.x) < b.halfExtents.x + margin &&
         std::fabs(p.z - b.center.z) < b.halfExtents.z + margin;
}

}  // namespace

TEST_F(NavAgent, SteersAroundABoxInTheMiddle) {
  NavBuildInput in = WalledFloor();
  const NavBox crate{{0, 0.5f, 0}, {3, 0.5f, 0.5f}};
  in.AddObstacleBox("crate", crate);
  ASSERT_TRUE(world.Build(in).ok);

  const NavPath path = world.FindPath({0, 0, -5}, {0, 0, 5});
  ASSERT_EQ(path.status, NavStatus::Ok);
  EXPECT_GT(path.corners.size(), 2u);
  // Going round the crate's end at x = 3 takes about 5.4 to reach its corner, 1 along its side and
  // 5.4 again, so 11.8 at least.
  EXPECT_GT(path.length(), 11.0f);  // the straight line is 10

  const NavAgentId a = world.CreateAgent({.position = {0, 0, -5}, .speed = 4});
  ASSERT_EQ(world.SetDestination(a, {0, 0, 5}), NavStatus::Ok);
  // The ASSERT leaves only the lambda, so the walk continues after a failure.
  RunFor(world, 8, [&] { ASSERT_FALSE(InsideBox(world.position(a), crate, 0.1f)) << world.position(a).x; });
  EXPECT_LT(PlanarDistance(world.position(a), {0, 0, 5}), 0.3f);
  EXPECT_EQ(world.pathStatus(a), NavStatus::Ok);
  EXPECT_LT(world.remainingDistance(a), 0.3f);
}

TEST_F(NavAgent, SpeedAndAccelerationLimitTheVelocity) {
  const NavAgentId a = world.CreateAgent({.position = {0, 0, -6}, .speed = 2, .acceleration = 4});
  world.SetDestination(a, {0, 0, 6});
  world.Step(1.0f / 30);
  // From rest, an acceleration of 4 adds at most 4/30, about 0.13, in one step.
  EXPECT_LE(world.velocity(a).magnitude(), 4.0f / 30 + 1e-4f);
  // Full speed needs 2 / 4 = 0.5 seconds, and after 2 seconds the goal, 12 units away, is still
  // far off. The agent must therefore be cruising, not braking.
  RunFor(world, 2);
  EXPECT_NEAR(world.velocity(a).magnitude(), 2.0f, 0.05f);
  EXPECT_TRUE(world.hasPath(a));
  EXPECT_NEAR(world.remainingDistance(a), PlanarDistance(world.position(a), {0, 0, 6}), 0.05f);
}

TEST_F(NavAgent, SpeedZeroStopsAtOnceAndKeepsThePath) {
  const NavAgentId a = world.CreateAgent({.position = {0, 0, -6}});
  world.SetDestination(a, {0, 0, 6});
  RunFor(world, 1);
  ASSERT_GT(world.velocity(a).magnitude(), 1.0f);
  world.SetSpeed(a, 0);
  // One step has to remove all speed, with no braking ramp. The position is read after it, so the
  // later comparison can be exact.
  world.Step(1.0f / 30);
  const Vector3 held = world.position(a);
  EXPECT_EQ(world.velocity(a), Vector3{});
  RunFor(world, 1);
  EXPECT_EQ(world.position(a), held);
  EXPECT_TRUE(world.hasPath(a));

  // No new destination is given: the kept path alone must set the agent moving again.
  world.SetSpeed(a, 3.5f);
  RunFor(world, 1);
  EXPECT_GT(world.position(a).z, held.z + 0.5f);
}

TEST_F(NavAgent, StoppedAgentHoldsAndResumes) {
  const NavAgentId a = world.CreateAgent({.position = {0, 0, -6}});
  world.SetDestination(a, {0, 0, 6});
  RunFor(world, 1);
  world.SetStopped(a, true);
  EXPECT_TRUE(world.isStopped(a));
  world.Step(1.0f / 30);
  const Vector3 held = world.position(a);
  RunFor(world, 1);
  EXPECT_EQ(world.position(a), held);
  world.SetStopped(a, false);
  RunFor(world, 6);
  EXPECT_LT(PlanarDistance(world.position(a), {0, 0, 6}), 0.3f);
}

// The goal is 10 units from the start, so the agent should rest about 2 short of it. The lower
// bound leaves room for braking a little past that point.
TEST_F(NavAgent, StoppingDistanceEndsShortOfTheGoal) {
  const NavAgentId a = world.CreateAgent({.position = {0, 0, -6}, .stoppingDistance = 2});
  world.SetDestination(a, {0, 0, 4});
  RunFor(world, 6);
  const float left = PlanarDistance(world.position(a), {0, 0, 4});
  EXPECT_GT(left, 1.0f);
  EXPECT_LT(left, 2.1f);
  EXPECT_LT(world.velocity(a).magnitude(), 0.05f);
}

TEST_F(NavAgent, ResetPathDropsTheDestination) {
  const NavAgentId a = world.CreateAgent({.position = {0, 0, -6}});
  world.SetDestination(a, {0, 0, 6});
  RunFor(world, 0.5f);
  world.ResetPath(a);
  EXPECT_FALSE(world.hasPath(a));
  // Without a path the remaining distance is 0, so a caller can't take 0 alone as proof of
  // arrival.
  EXPECT_EQ(world.remainingDistance(a), 0.0f);
  RunFor(world, 3);
  EXPECT_LT(world.velocity(a).magnitude(), 1e-3f);
  EXPECT_LT(world.position(a).z, 0.0f);
}

TEST_F(NavAgent, FacingTurnsTowardTheVelocityAtMostAngularSpeed) {
  // Facing +z, sent toward +x: a quarter turn at 180 degrees/s takes half a second.
  const NavAgentId a = world.CreateAgent({.position = {-3, 0, 0}, .yaw = 0, .angularSpeed = 180});
  world.SetDestination(a, {3, 0, 0});
  float last = world.yaw(a);
  RunFor(world, 0.3f, [&] {
    // At 180 degrees per second, a step of 1/30 second may turn the agent by 6 degrees at most.
    EXPECT_LE(std::fabs(Mathf::DeltaAngle(last, world.yaw(a))), 180.0f / 30 + 1e-3f);
    last = world.yaw(a);
  });
  // After 0.3 seconds the turn can be 54 degrees at most. Another half second allows 144 in total,
  // enough to finish the quarter turn.
  EXPECT_LT(world.yaw(a), 89.0f);
  RunFor(world, 0.5f);
  EXPECT_NEAR(world.yaw(a), 90.0f, 1.0f);
  const Vector3 fwd = world.rotation(a) * Vector3::forward();
  EXPECT_NEAR(fwd.x, 1.0f, 0.01f);
}

TEST_F(NavAgent, UpdateRotationOffLeavesTheFacingAlone) {
  const NavAgentId a = world.CreateAgent({.position = {-3, 0, 0}, .yaw = 30, .updateRotation = false});
  world.SetDestination(a, {3, 0, 0});
  RunFor(world, 1);
  EXPECT_FLOAT_EQ(world.yaw(a), 30.0f);
}

TEST_F(NavAgent, DisabledAgentSnapsOntoTheMeshWhenEnabled) {
  const NavAgentId a = world.CreateAgent({.position = {1, 1.2f, 2}, .enabled = false});
  EXPECT_FALSE(world.isOnNavMesh(a));
  EXPECT_EQ(world.position(a), (Vector3{1, 1.2f, 2}));
  EXPECT_EQ(world.SetDestination(a, {0, 0, 0}), NavStatus::Disabled);

  EXPECT_EQ(world.Warp(a, {2, 1.5f, 3}), NavStatus::Ok);  // placed while disabled: kept raw
  EXPECT_EQ(world.position(a).y, 1.5f);
  // Enabling does the snapping: x and z stay as placed, and only the height drops from 1.5 to the
  // floor.
  EXPECT_EQ(world.SetEnabled(a, true), NavStatus::Ok);
  EXPECT_TRUE(world.isOnNavMesh(a));
  const Vector3 p = world.position(a);
  EXPECT_NEAR(p.x, 2, 1e-3f);
  EXPECT_NEAR(p.z, 3, 1e-3f);
  EXPECT_NEAR(p.y, 0, 0.05f);
}

TEST_F(NavAgent, WarpSnapsAndDropsThePath) {
  const NavAgentId a = world.CreateAgent({.position = {0, 0, -6}});
  world.SetDestination(a, {0, 0, 6});
  RunFor(world, 0.5f);
  EXPECT_EQ(world.Warp(a, {2, 0.8f, 2}), NavStatus::Ok);
  EXPECT_NEAR(world.position(a).y, 0, 0.05f);
  EXPECT_FALSE(world.hasPath(a));
  // A point far outside the floor is refused, and the agent stays where the earlier warp put it.
  EXPECT_EQ(world.Warp(a, {40, 0, 40}), NavStatus::NotFound);
  EXPECT_NEAR(world.position(a).x, 2, 1e-3f);
}

// An agent's id does not depend on the mesh. The agent can be created before any floor exists, is
// placed by the build and stays valid after Clear takes the mesh away.
TEST_F(NavAgent, AgentsWaitOffMeshUntilAFloorIsBuilt) {
  NavWorld empty;
  const NavAgentId a = empty.CreateAgent({.position = {1, 0, 1}});
  EXPECT_FALSE(empty.isOnNavMesh(a));
  EXPECT_EQ(empty.SetDestination(a, {2, 0, 2}), NavStatus::NoMesh);
  ASSERT_TRUE(empty.Build(WalledFloor()).ok);
  EXPECT_TRUE(empty.isOnNavMesh(a));
  empty.Clear();
  EXPECT_FALSE(empty.isOnNavMesh(a));
  EXPECT_TRUE(empty.IsValid(a));
}

TEST_F(NavAgent, UnpushableAgentHoldsItsGroundAgainstOthers) {
  const NavAgentId player = world.CreateAgent({.position = {0, 0, 0}, .pushable = false});
  const NavAgentId enemy = world.CreateAgent({.position = {0, 0, -4}});
  // The enemy aims at the player's very centre, so only the crowd handling can keep them apart.
  // The player's position is compared exactly, since even a slight push would break the rule.
  world.SetDestination(enemy, {0, 0, 0});
  RunFor(world, 3);
  EXPECT_EQ(world.position(player).x, 0.0f);
  EXPECT_EQ(world.position(player).z, 0.0f);
  EXPECT_GT(PlanarDistance(world.position(enemy), {0, 0, 0}), 0.3f);
}

// The new agent takes over the freed slot, so both ids have the same index. An id must therefore
// carry more than the index for the old one to be told apart and refused.
TEST_F(NavAgent, StaleIdsAreRejected) {
  const NavAgentId a = world.CreateAgent();
  world.DestroyAgent(a);
  const NavAgentId b = world.CreateAgent();
  EXPECT_EQ(a.index, b.index);
  EXPECT_FALSE(world.IsValid(a));
  EXPECT_TRUE(world.IsValid(b));
  EXPECT_EQ(world.SetDestination(a, {1, 0, 1}), NavStatus::InvalidAgent);
  EXPECT_EQ(world.Warp(a, {1, 0, 1}), NavStatus::InvalidAgent);
  EXPECT_EQ(world.pathStatus(a), NavStatus::InvalidAgent);
  EXPECT_FALSE(world.IsValid(NavAgentId{}));
  EXPECT_EQ(world.agentCount(), 1);
}
