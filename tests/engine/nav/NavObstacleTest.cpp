/*
 * Checks how obstacles that can be switched on and off close parts of the mesh to paths, agents,
 * Move and queries. The NavFence tests run the same checks for three ways of adding a fence:
 * before the build, after it with a recarve, and after it with recarving turned off. The plain
 * tests cover when a new obstacle takes effect, how overlapping ones combine, and how an agent
 * already under way reacts to a closure.
 */
#include <gtest/gtest.h>

#include "NavTestScene.h"

using namespace engine;
using namespace navtest;

namespace {

// The goal room lies beyond a wall at z = 4 whose door a fence closes.
constexpr float kFenceZ = 4.0f;
// The box spans x from -1 to 1, exactly the door's width of 2, and z from 3.75 to 4.25.
const NavBox kFence{{0, 1, kFenceZ}, {1.0f, 1, 0.25f}};
const Vector3 kStart{0, 0, -4}, kGoal{0, 0, 7};

enum class FenceTiming { BeforeBuild, AfterBuild, AfterBuildNoRecarve };

struct FenceCase {
  const char* label;
  FenceTiming timing;
};
void PrintTo(const FenceCase& c, std::ostream* os) { *os << c.label; }

class NavFence : public ::testing::TestWithParam<FenceCase> {
 protected:
  void SetUp() override {
    // The recarve choice is part of the definition given to the constructor, so the world is made
    // here and held by pointer.
    NavWorldDef def;
    def.recarveOnNewObstacle = GetParam().timing != FenceTiming::AfterBuildNoRecarve;
    world = std::make_unique<NavWorld>(def);
    NavBuildInput in = WalledFloor();
    AddDividerWithDoor(in, kFenceZ, 2.0f);
    if (GetParam().timing == FenceTiming::BeforeBuild) fence = world->AddObstacle(kFence);
    ASSERT_TRUE(world->Build(in).ok);
    if (GetParam().timing != FenceTiming::BeforeBuild) fence = world->AddObstacle(kFence);
    ASSERT_TRUE(world->isObstacleEnabled(fence));
    // No time passes in this step, so the tests still start from an unmoved world.
    world->Step(0);  // lets a recarve happen
  }
  std::unique_ptr<NavWorld> world;
  NavObstacleId fence;
};

}  // namespace

TEST_P(NavFence, ClosedFenceKeepsTheAgentOutUntilOpened) {
  NavWorld& w = *world;
  EXPECT_EQ(w.FindPath(kStart, kGoal).status, NavStatus::Partial);

  const NavAgentId a = w.CreateAgent({.position = kStart, .speed = 4});
  // Ok here means that the goal was accepted, as it lies on the mesh; that it can't be reached
  // shows up in pathStatus.
  ASSERT_EQ(w.SetDestination(a, kGoal), NavStatus::Ok);
  RunFor(w, 6, [&] { ASSERT_LT(w.position(a).z, kFenceZ - kFence.halfExtents.z); });
  EXPECT_EQ(w.pathStatus(a), NavStatus::Partial);
  EXPECT_GT(PlanarDistance(w.position(a), kGoal), 2.0f);

  w.SetObstacleEnabled(fence, false);
  EXPECT_FALSE(w.isObstacleEnabled(fence));
  EXPECT_EQ(w.FindPath(kStart, kGoal).status, NavStatus::Ok);
  // No new SetDestination is made: the agent must keep its goal and plan again by itself once the
  // fence opens.
  RunFor(w, 6);
  EXPECT_LT(PlanarDistance(w.position(a), kGoal), 0.3f);
  EXPECT_EQ(w.pathStatus(a), NavStatus::Ok);
}

TEST_P(NavFence, MoveCannotPushThroughTheClosedFence) {
  NavWorld& w = *world;
  const NavAgentId a = w.CreateAgent({.position = {0, 0, 2}});
  // Unhindered, this would end at z = 8; the sideways drift, 1.2 in all, also tries for a gap
  // along the fence.
  for (int i = 0; i < 60; ++i) w.Move(a, {0.02f, 0, 0.1f});
  EXPECT_LT(w.position(a).z, kFenceZ - kFence.halfExtents.z);
  w.SetObstacleEnabled(fence, false);
  // Brings the agent back to x = 0, in line with the door, as the first push may have left it off
  // centre.
  w.Warp(a, {0, 0, 2});
  for (int i = 0; i < 60; ++i) w.Move(a, {0, 0, 0.1f});
  EXPECT_GT(w.position(a).z, kFenceZ + 1);
}

TEST_P(NavFence, OnlyTheFenceRegionIsClosed) {
  NavWorld& w = *world;
  EXPECT_TRUE(w.IsBlocked({0, 0, kFenceZ}));
  EXPECT_FALSE(w.IsBlocked({0, 0, 0}));
  // Flagging without a carved outline closes whole polygons, which may reach into the room.
  if (GetParam().timing != FenceTiming::AfterBuildNoRecarve) {
    EXPECT_FALSE(w.IsBlocked(kGoal));
  }
  EXPECT_EQ(w.SamplePosition({0, 0, kFenceZ}, 0.1f).status, NavStatus::NotFound);

  const std::vector<Vector3> closed = w.mesh().DebugTriangles(true);
  ASSERT_FALSE(closed.empty());
  EXPECT_LT(closed.size(), w.mesh().DebugTriangles().size());
}

INSTANTIATE_TEST_SUITE_P(Timings, NavFence,
                         ::testing::Values(FenceCase{"CarvedAtBuild", FenceTiming::BeforeBuild},
                                           FenceCase{"RecarvedWhenAdded", FenceTiming::AfterBuild},
                                           FenceCase{"FlaggedWithoutRecarve", FenceTiming::AfterBuildNoRecarve}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(NavObstacle, NewObstacleBlocksAtOnceAndIsCarvedAtTheNextStep) {
  NavWorld w;
  NavBuildInput in = WalledFloor();
  AddDividerWithDoor(in, kFenceZ, 2.0f);
  ASSERT_TRUE(w.Build(in).ok);
  const int before = w.mesh().polygonCount();
  w.AddObstacle(kFence);
  EXPECT_TRUE(w.IsBlocked({0, 0, kFenceZ}));
  // The count is unchanged because the outline has not been cut yet, although the region is
  // already closed.
  EXPECT_EQ(w.mesh().polygonCount(), before);
  // This one is added before any step, so both obstacles are waiting when the next step carves.
  w.AddObstacle({{3, 0.5f, -3}, {0.5f, 0.5f, 0.5f}});
  w.Step(1.0f / 30);
  EXPECT_GT(w.mesh().polygonCount(), before);
  EXPECT_TRUE(w.IsBlocked({0, 0, kFenceZ}));
  EXPECT_TRUE(w.IsBlocked({3, 0, -3}));
  EXPECT_FALSE(w.IsBlocked(kGoal));
}

TEST(NavObstacle, OverlappingObstaclesCloseUntilBothAreOff) {
  NavWorld w;
  const NavObstacleId a = w.AddObstacle({{-0.5f, 0.5f, 0}, {1, 0.5f, 1}});
  const NavObstacleId b = w.AddObstacle({{0.5f, 0.5f, 0}, {1, 0.5f, 1}});
  ASSERT_TRUE(w.Build(WalledFloor()).ok);
  // The boxes cover x from -1.5 to 0.5 and from -0.5 to 1.5, so the origin lies in both and b
  // alone must keep it closed.
  w.SetObstacleEnabled(a, false);
  EXPECT_TRUE(w.IsBlocked({0, 0, 0}));
  w.SetObstacleEnabled(b, false);
  EXPECT_FALSE(w.IsBlocked({0, 0, 0}));
  w.RemoveObstacle(a);
  EXPECT_FALSE(w.isObstacleEnabled(a));
  // Removing a must leave b's id usable.
  w.SetObstacleEnabled(b, true);
  EXPECT_TRUE(w.IsBlocked({0.5f, 0, 0}));
}

TEST(NavObstacle, AgentsPlannedThroughANewlyClosedRegionPlanAgain) {
  NavWorld w;
  NavBuildInput in = WalledFloor();
  AddDividerWithDoor(in, kFenceZ, 2.0f);
  const NavObstacleId f = w.AddObstacle(kFence, false);
  ASSERT_TRUE(w.Build(in).ok);
  const NavAgentId a = w.CreateAgent({.position = kStart});
  w.SetDestination(a, kGoal);
  RunFor(w, 0.5f);
  ASSERT_EQ(w.pathStatus(a), NavStatus::Ok);
  w.SetObstacleEnabled(f, true);
  RunFor(w, 5, [&] { ASSERT_LT(w.position(a).z, kFenceZ - kFence.halfExtents.z); });
  EXPECT_EQ(w.pathStatus(a), NavStatus::Partial);
}
