/*
 * Checks the read-only queries of NavWorld, SamplePosition, Raycast and FindPath, against a walled
 * floor built afresh for each test. The expected edge comes from the wall thickness and the agent
 * radius. The tests also fix which status each kind of failure gives, and that input which is not
 * finite is refused without moving an agent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestScene.h"

using namespace engine;
using namespace navtest;

namespace {
class NavQuery : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.Build(WalledFloor()).ok); }
  NavWorld world;
  const float edgeX = kHalfX - 2 * kWallHalf - NavMeshSettings{}.agentRadius;
};
}  // namespace

TEST_F(NavQuery, SamplePositionHonoursMaxDistance) {
  const NavSample near = world.SamplePosition({1, 0.5f, 1}, 1.0f);
  EXPECT_EQ(near.status, NavStatus::Ok);
  // The surface is voxelised: heights are good to about one cell height (0.05).
  EXPECT_NEAR(near.position.y, 0, 0.06f);
  EXPECT_NEAR(near.distance, 0.5f, 0.06f);
  // The floor is 0.5 below the point, so height counts towards the distance and a reach of 0.3
  // falls short.
  EXPECT_EQ(world.SamplePosition({1, 0.5f, 1}, 0.3f).status, NavStatus::NotFound);
  // Beside the wall the nearest point is on the walkable edge.
  const NavSample wall = world.SamplePosition({kHalfX, 0, 0}, 1.5f);
  EXPECT_EQ(wall.status, NavStatus::Ok);
  EXPECT_NEAR(wall.position.x, edgeX, 0.1f);
}

TEST_F(NavQuery, RaycastStopsAtTheWall) {
  const NavRaycastHit hit = world.Raycast({0, 0, 0}, {10, 0, 0});
  // The end point lies far outside the floor, yet the status is Ok: leaving the mesh on the way is
  // reported as a hit.
  EXPECT_EQ(hit.status, NavStatus::Ok);
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, edgeX, 0.1f);
  EXPECT_NEAR(hit.distance, edgeX, 0.1f);
  EXPECT_NEAR(hit.normal.x, -1, 0.05f);

  const NavRaycastHit clear = world.Raycast({0, 0, 0}, {2, 0, 3});
  EXPECT_FALSE(clear.hit);
  EXPECT_NEAR(clear.position.x, 2, 1e-3f);
  EXPECT_NEAR(clear.position.z, 3, 1e-3f);
}

TEST_F(NavQuery, PathToAnUnreachableIslandIsPartial) {
  NavBuildInput in = WalledFloor();
  in.AddFloorRect("island", 20, 0, 24, 4);
  ASSERT_TRUE(world.Build(in).ok);
  const NavPath p = world.FindPath({0, 0, 0}, {22, 0, 2});
  // The island has polygons of its own, so the goal is found; only the gap makes the path Partial,
  // and it ends on the near floor.
  EXPECT_EQ(p.status, NavStatus::Partial);
  ASSERT_FALSE(p.corners.empty());
  EXPECT_LE(p.corners.back().x, edgeX + 0.1f);
}

TEST_F(NavQuery, PointsFarFromTheMeshAreNotFound) {
  EXPECT_EQ(world.FindPath({0, 0, 0}, {0, 0, 40}).status, NavStatus::NotFound);
  // A start that is off the mesh is refused, unlike an end that is off it.
  EXPECT_EQ(world.Raycast({0, 0, 40}, {0, 0, 0}).status, NavStatus::NotFound);
}

TEST_F(NavQuery, NonFiniteInputIsRefusedAndChangesNothing) {
  const float nan = std::nanf("");
  const NavAgentId a = world.CreateAgent({.position = {1, 0, 1}});
  const Vector3 bad{nan, 0, 0};
  EXPECT_EQ(world.SamplePosition(bad, 1).status, NavStatus::NotFound);
  EXPECT_EQ(world.FindPath(bad, {0, 0, 0}).status, NavStatus::NotFound);
  // An end that is not finite is refused rather than treated as a hit.
  EXPECT_EQ(world.Raycast({0, 0, 0}, bad).status, NavStatus::NotFound);
  EXPECT_EQ(world.SetDestination(a, bad), NavStatus::NotFound);
  EXPECT_EQ(world.Warp(a, bad), NavStatus::NotFound);
  const Vector3 before = world.position(a);
  EXPECT_EQ(world.Move(a, bad), before);
  world.Step(nan);
  EXPECT_EQ(world.position(a), before);
}
