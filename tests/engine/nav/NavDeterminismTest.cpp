/*
 * Checks that the navigation world is deterministic: the same calls in the same order must give
 * equal positions. A scripted crowd run is played three times, each in a fresh world. The second
 * and third traces are compared with the first, sample by sample.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NavTestScene.h"

using namespace engine;
using namespace navtest;

namespace {

// A busy floor: a crowd chasing a moving target, a fence switched mid-way, a player moved
// by hand. Returns every agent position after every step.
std::vector<Vector3> RunScenario() {
  NavWorld w;
  NavBuildInput in = WalledFloor();
  AddDividerWithDoor(in, 3.0f, 2.0f);
  in.AddObstacleBox("crate", {{-2, 0.5f, -3}, {0.7f, 0.5f, 0.7f}});
  // Added before the build but switched off, so the divider's door starts open; the fence then
  // closes it from step 60 to step 109.
  const NavObstacleId fence = w.AddObstacle({{0, 1, 3}, {1, 1, 0.25f}}, false);
  EXPECT_TRUE(w.Build(in).ok);

  const NavAgentId player = w.CreateAgent({.position = {0, 0, 6}, .pushable = false});
  std::vector<NavAgentId> crowd;
  for (int i = 0; i < 12; ++i)
    crowd.push_back(w.CreateAgent({.position = {-4.0f + (i % 6) * 1.5f, 0, -7.0f + (i / 6) * 1.5f}, .speed = 3}));

  std::vector<Vector3> trace;
  for (int step = 0; step < 150; ++step) {
    w.Move(player, {step % 40 < 20 ? 0.05f : -0.05f, 0, 0});
    for (NavAgentId a : crowd) w.SetDestination(a, w.position(player));
    if (step == 60) w.SetObstacleEnabled(fence, true);
    if (step == 110) w.SetObstacleEnabled(fence, false);
    w.Step(1.0f / 30);
    for (NavAgentId a : crowd) trace.push_back(w.position(a));
    trace.push_back(w.position(player));
  }
  return trace;
}

}  // namespace

TEST(NavDeterminism, SameCallsGiveTheSamePositions) {
  const std::vector<Vector3> first = RunScenario();
  for (int run = 0; run < 2; ++run) {
    const std::vector<Vector3> again = RunScenario();
    // Each run records 150 steps of 13 positions, 1950 samples; the sizes must agree before the
    // loop indexes both.
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(again[i], first[i]) << "sample " << i;
  }
}
