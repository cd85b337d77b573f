// A level loaded into a world that has seen other levels come and go must
// play as it does in a world that only ever held it: a game resumed on a
// later level has not played the earlier ones. The earlier levels leave
// their colliders' slots free, to be taken again in the order they went;
// what the owners hear, and in which order, must not follow those slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;

struct Played {
  std::vector<Vector3> positions;
  std::vector<Vector3> velocities;
  // Each step's events by owners, in the step's order.
  std::vector<std::tuple<int, int, uint64_t, uint64_t>> events;
};

// The arena and the heroine-like body every level shares, made first.
BodyId MakeArena(PhysicsWorld& world) {
  world.CreateCollider(Box({0, 0, -6}, {6, 2, 0.5f}, 0, 1));
  world.CreateCollider(Box({0, 0, 6}, {6, 2, 0.5f}, 0, 2));
  world.CreateCollider(Box({-6, 0, 0}, {0.5f, 2, 6}, 0, 3));
  world.CreateCollider(Box({6, 0, 0}, {0.5f, 2, 6}, 0, 4));
  return MakeBody(world, Sphere({0, 0, 0}, 0.5f, 0, 10)).body;
}

// A crowd packed tight enough that the solver's pair order shows in the result.
std::vector<BodyHandle> MakeCrowd(PhysicsWorld& world, uint64_t firstOwner, int count) {
  std::vector<BodyHandle> crowd;
  for (int i = 0; i < count; ++i) {
    const Vector3 p{(i % 5) * 0.7f - 1.4f, 0, (i / 5) * 0.7f - 1.4f};
    crowd.push_back(MakeBody(world, Sphere(p, 0.45f, 0, firstOwner + i)));
    crowd.push_back({{}, world.CreateCollider(Sphere(p, 0.3f, 0, firstOwner + 500 + i, true))});
  }
  return crowd;
}

Played PlayLevel(PhysicsWorld& world, BodyId hero, const std::vector<BodyHandle>& crowd) {
  Played r;
  for (int s = 0; s < 120; ++s) {
    world.SetLinearVelocity(hero, {s < 60 ? 3.0f : -3.0f, 0, 1.0f});
    world.Step(kDt);
    for (const PhysicsEvent& e : world.Events())
      r.events.emplace_back(s, static_cast<int>(e.type), e.ownerA, e.ownerB);
  }
  r.positions.push_back(world.GetBodyPosition(hero));
  r.velocities.push_back(world.GetLinearVelocity(hero));
  for (const BodyHandle& h : crowd) {
    if (!h.body.valid()) continue;
    r.positions.push_back(world.GetBodyPosition(h.body));
    r.velocities.push_back(world.GetLinearVelocity(h.body));
  }
  return r;
}

Played LevelAfter(int earlierLevels) {
  PhysicsWorld world;
  const BodyId hero = MakeArena(world);
  for (int level = 0; level < earlierLevels; ++level) {
    std::vector<BodyHandle> gone = MakeCrowd(world, 100 + level * 1000, 15 + level * 4);
    PlayLevel(world, hero, gone);
    // Falling in an order of their own, as a fight leaves them.
    for (size_t i = 0; i < gone.size(); ++i) {
      const BodyHandle& h = gone[(i * 7) % gone.size()];
      if (h.body.valid()) world.DestroyBody(h.body);
      world.DestroyCollider(h.collider);
    }
  }
  world.SetBodyPose(hero, {0, 0, -4}, {});
  world.SetLinearVelocity(hero, {});
  world.Step(kDt);  // the last level's pairs end
  const std::vector<BodyHandle> crowd = MakeCrowd(world, 5000, 20);
  return PlayLevel(world, hero, crowd);
}

TEST(PairOrder, LevelPlaysAsInAWorldThatHeldOnlyIt) {
  const Played fresh = LevelAfter(0);
  ASSERT_FALSE(fresh.events.empty()) << "the crowd must touch";
  for (int earlier : {1, 3}) {
    SCOPED_TRACE(earlier);
    const Played later = LevelAfter(earlier);
    ASSERT_EQ(fresh.positions.size(), later.positions.size());
    EXPECT_EQ(std::memcmp(fresh.positions.data(), later.positions.data(), fresh.positions.size() * sizeof(Vector3)),
              0);
    EXPECT_EQ(
        std::memcmp(fresh.velocities.data(), later.velocities.data(), fresh.velocities.size() * sizeof(Vector3)), 0);
    EXPECT_EQ(fresh.events, later.events);
  }
}

}  // namespace
}  // namespace engine
