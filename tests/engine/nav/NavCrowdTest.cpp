// How close the crowd lets agents come: a chaser must get within reach of what
// it chases (their two radii and no more than a small gap), and chasers must
// neither pile into each other nor stand far apart.

#include <gtest/gtest.h>

#include <vector>

#include "NavTestScene.h"

using namespace engine;
using namespace navtest;

namespace {

struct Walker {
  float radius;
  Vector3 start;
};

}  // namespace

TEST(NavCrowd, ChasersCloseOnAStandingTargetToTheirRadiiWithoutOverlapping) {
  struct Case {
    const char* what;
    float targetRadius;
    std::vector<Walker> walkers;
    float reach;  // the nearest chaser ends at most this far from the target (centres)
  } cases[] = {
      {"one chaser", 0.3f, {{0.35f, {0, 0, -5}}}, 0.3f + 0.35f + 0.15f},
      {"a large chaser", 0.3f, {{0.77f, {0, 0, -5}}}, 0.3f + 0.77f + 0.15f},
      {"two side by side", 0.3f, {{0.35f, {-0.5f, 0, -5}}, {0.35f, {0.5f, 0, -5}}}, 0.3f + 0.35f + 0.15f},
      {"a ring of six",
       0.3f,
       {{0.35f, {-3, 0, -4}}, {0.35f, {3, 0, -4}}, {0.35f, {-3, 0, 4}}, {0.35f, {3, 0, 4}},
        {0.35f, {0, 0, -5}}, {0.77f, {0, 0, 5}}},
       0.3f + 0.35f + 0.15f},
  };
  for (const Case& c : cases) {
    NavWorld world;
    ASSERT_TRUE(world.Build(WalledFloor()).ok);
    const NavAgentId target = world.CreateAgent({.position = {0, 0, 0}, .radius = c.targetRadius, .pushable = false});
    std::vector<NavAgentId> ids;
    for (const Walker& w : c.walkers)
      ids.push_back(world.CreateAgent({.position = w.start, .radius = w.radius, .speed = 0.8f, .acceleration = 20}));
    RunFor(world, 12, [&] {
      for (NavAgentId id : ids) world.SetDestination(id, world.position(target));
    });
    float nearest = 1e9f;
    for (size_t i = 0; i < ids.size(); ++i) {
      const float d = PlanarDistance(world.position(ids[i]), world.position(target));
      nearest = std::min(nearest, d);
      EXPECT_GE(d, (c.walkers[i].radius + c.targetRadius) * 0.9f) << c.what << ": chaser " << i << " inside her";
      EXPECT_LE(d, 2.5f) << c.what << ": chaser " << i << " held off";
      for (size_t j = i + 1; j < ids.size(); ++j)
        EXPECT_GE(PlanarDistance(world.position(ids[i]), world.position(ids[j])),
                  (c.walkers[i].radius + c.walkers[j].radius) * 0.9f)
            << c.what << ": chasers " << i << " and " << j << " overlap";
    }
    EXPECT_LE(nearest, c.reach) << c.what;
    EXPECT_EQ(PlanarDistance(world.position(target), {0, 0, 0}), 0.0f) << c.what << ": the target was shoved";
  }
}

// Agents set down on top of each other with nowhere to go step apart, to
// about their radii and not much further.
TEST(NavCrowd, IdleAgentsPlacedTogetherStepApartToTheirRadii) {
  NavWorld world;
  ASSERT_TRUE(world.Build(WalledFloor()).ok);
  const NavAgentId a = world.CreateAgent({.position = {0, 0, 0}, .radius = 0.35f});
  const NavAgentId b = world.CreateAgent({.position = {0.2f, 0, 0}, .radius = 0.35f});
  RunFor(world, 3);
  const float d = PlanarDistance(world.position(a), world.position(b));
  EXPECT_GE(d, 0.7f * 0.9f);
  EXPECT_LE(d, 0.7f * 1.5f);
}
