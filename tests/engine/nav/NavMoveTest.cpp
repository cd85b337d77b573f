/*
 * Checks NavWorld::Move, which shifts an agent by a displacement while holding it on the mesh. The
 * fixture builds a fresh walled floor with one agent at the origin for each test. The tests then
 * compare where Move leaves the agent with the floor's edge, an obstacle or its earlier position.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "NavTestScene.h"

using namespace engine;
using namespace navtest;

namespace {

class NavMove : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Build(WalledFloor()).ok);
    agent = world.CreateAgent({.position = {0, 0, 0}});
    ASSERT_TRUE(world.isOnNavMesh(agent));
  }
  NavWorld world;
  NavAgentId agent;
  // Inner edge of the walkable area along x.
  const float edgeX = kHalfX - 2 * kWallHalf - NavMeshSettings{}.agentRadius;
};

}  // namespace

TEST_F(NavMove, DiagonalIntoWallKeepsTheParallelComponent) {
  world.Warp(agent, {edgeX - 0.2f, 0, 0});
  const Vector3 p = world.Move(agent, {1.0f, 0, 1.0f});
  EXPECT_NEAR(p.x, edgeX, 0.1f);
  EXPECT_GT(p.z, 0.9f);  // the slide along the wall is not lost
  EXPECT_NEAR(p.y, 0, 0.05f);
}

TEST_F(NavMove, SmallStepsAlongTheFloorArriveExactly) {
  Vector3 p;
  for (int i = 0; i < 30; ++i) p = world.Move(agent, {0.05f, 0, -0.1f});
  EXPECT_NEAR(p.x, 1.5f, 1e-3f);
  EXPECT_NEAR(p.z, -3.0f, 1e-3f);
}

TEST_F(NavMove, NeverLeavesTheMesh) {
  uint32_t state = 12345;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state % 2001) / 1000.0f - 1.0f;  // [-1, 1]
  };
  for (int i = 0; i < 2000; ++i) {
    // Braced arguments are evaluated left to right, so the seed fixes the whole walk; the random y
    // must not lift the agent off the surface.
    const Vector3 p = world.Move(agent, {next() * 0.8f, next(), next() * 0.8f});
    ASSERT_EQ(world.SamplePosition(p, 0.02f).status, NavStatus::Ok) << "step " << i;
    ASSERT_LE(std::fabs(p.x), edgeX + 0.05f);
    ASSERT_LE(std::fabs(p.z), kHalfZ - 2 * kWallHalf - NavMeshSettings{}.agentRadius + 0.05f);
  }
}

TEST_F(NavMove, DoesNotEnterAnEnabledObstacle) {
  world.AddObstacle({{0, 0.5f, 2}, {1, 0.5f, 0.5f}});
  world.Warp(agent, {0, 0, 0});
  Vector3 p;
  // Unhindered, the 60 steps would end at z = 6, well past the box, whose near face is at z = 1.5.
  for (int i = 0; i < 60; ++i) p = world.Move(agent, {0, 0, 0.1f});
  EXPECT_LT(p.z, 2 - 0.5f);
  EXPECT_FALSE(world.IsBlocked(p));
}

TEST_F(NavMove, OffMeshAgentDoesNotMove) {
  world.SetEnabled(agent, false);
  const Vector3 before = world.position(agent);
  EXPECT_EQ(world.Move(agent, {1, 0, 0}), before);
}
