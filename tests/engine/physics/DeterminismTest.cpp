/*
 * Runs one busy scene twice from scratch and demands the same bits at the end. Simulate builds its
 * own world and generator on each call, steers the bodies, steps, and folds the events of each
 * step into a running hash. The test then compares final positions, velocities and event totals of
 * both runs.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;

struct SimResult {
  std::vector<Vector3> positions;
  std::vector<Vector3> velocities;
  size_t eventCount = 0;
  // Depends on the order of events as well as their content, so a mere reordering between runs
  // shows up.
  uint64_t eventHash = 0;
};

// ~50 bodies in a walled arena, steered by a seeded generator, with triggers
// and knock-backs mixed in: enough to exercise contacts, the solver and events.
SimResult Simulate(int steps) {
  PhysicsWorld world;
  world.SetLayerCollision(14, 14, false);
  world.CreateCollider(Box({0, 0, -11}, {11, 2, 0.5f}, 11));
  world.CreateCollider(Box({0, 0, 11}, {11, 2, 0.5f}, 11));
  world.CreateCollider(Box({-11, 0, 0}, {0.5f, 2, 11}, 11));
  world.CreateCollider(Box({11, 0, 0}, {0.5f, 2, 11}, 11));
  world.CreateCollider(Box({0, 0, 0}, {2, 0.5f, 2}, 15, 900, true));
  uint32_t seed = 12345;
  // Xorshift generator; the low 16 bits are mapped to -1 to 1. The state must not start at zero,
  // or it would stay there.
  auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return (seed & 0xFFFF) / 65535.0f * 2.0f - 1.0f;
  };
  std::vector<BodyId> bodies;
  for (int i = 0; i < 50; ++i) {
    // A grid of 10 by 5, with x from -9 to 9 and z from -8 to 8, inside the walls.
    const Vector3 p{(i % 10) * 2.0f - 9.0f, 0, (i / 10) * 4.0f - 8.0f};
    const bool bullet = i % 5 == 4;
    ColliderDef d = bullet ? Sphere(p, 0.1f, 14, 1000 + i, true) : Sphere(p, 0.4f, 9, 1000 + i);
    if (i % 7 == 3) {
      d.shape = ColliderShape::Capsule;
      d.height = 1.2f;
    }
    bodies.push_back(MakeBody(world, d, bullet).body);
  }
  SimResult r;
  for (int s = 0; s < steps; ++s) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      // Staggers the steering: bodies 3 and 28 get a new velocity on steps 3, 28, 53 and so on.
      // The braces fix the order of the two next() calls.
      if (s % 25 == static_cast<int>(i % 25)) {
        world.SetLinearVelocity(bodies[i], {next() * 8, 0, next() * 8});
      }
      if (s % 97 == static_cast<int>(i % 97)) world.AddForce(bodies[i], {24, 0, 0}, ForceMode::VelocityChange);
      const Vector3 p = world.GetBodyPosition(bodies[i]);
      // Brings back a body that got past the walls, whose outer faces are at 11.5.
      if (std::fabs(p.x) > 12 || std::fabs(p.z) > 12) world.SetBodyPose(bodies[i], {0, 0, 0}, {});
    }
    world.Step(kDt);
    for (const PhysicsEvent& e : world.Events()) {
      // Unsigned overflow wraps by definition, so the hash is well defined over any number of
      // events.
      r.eventHash =
          r.eventHash * 1099511628211ull + (static_cast<uint64_t>(e.type) << 48) + (e.ownerA << 16) + e.ownerB;
    }
    r.eventCount += world.Events().size();
  }
  for (BodyId b : bodies) {
    r.positions.push_back(world.GetBodyPosition(b));
    r.velocities.push_back(world.GetLinearVelocity(b));
  }
  return r;
}

TEST(Determinism, SameSceneSteppedTwiceIsBitIdentical) {
  const SimResult a = Simulate(10000);
  const SimResult b = Simulate(10000);
  ASSERT_EQ(a.positions.size(), b.positions.size());
  // Compares bytes, which is stricter than ==: 0.0 and -0.0 would count as different. The size
  // check above keeps both reads in range.
  EXPECT_EQ(std::memcmp(a.positions.data(), b.positions.data(), a.positions.size() * sizeof(Vector3)), 0);
  EXPECT_EQ(std::memcmp(a.velocities.data(), b.velocities.data(), a.velocities.size() * sizeof(Vector3)), 0);
  EXPECT_EQ(a.eventCount, b.eventCount);
  EXPECT_EQ(a.eventHash, b.eventHash);
  EXPECT_GT(a.eventCount, 0u) << "the scene must actually produce contacts";
  for (const Vector3& p : a.positions) {
    EXPECT_LE(std::fabs(p.x), 12.0f);
    EXPECT_LE(std::fabs(p.z), 12.0f);
  }
}

}  // namespace
}  // namespace engine
