/*
 * Checks what rays, sphere casts, overlaps and particle sweeps report, and how layer masks,
 * triggers and disabled colliders change the answer. QueryFixture lays four colliders along +x for
 * the tests that share a scene, while the others fill a world of their own. No test here calls
 * Step(), so a collider must be findable as soon as it is created, and switching one on or off
 * must show in the very next query.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace engine {
namespace {

using namespace physics_test;

constexpr int kEnemy = 9, kWall = 11, kFloor = 15, kPlayer = 8;

// A row along +x: a player capsule at the origin, a trigger floor zone, an
// enemy sphere, then a wall.
class QueryFixture : public ::testing::Test {
 protected:
  // The surfaces a ray along +x meets follow from centre and half size: the zone spans x 2.5 to
  // 3.5, the enemy 5.5 to 6.5 and the wall 8.5 to 9.5. The distances expected below rest on these
  // numbers. The capsule keeps its default position.
  void SetUp() override {
    ColliderDef capsule;
    capsule.shape = ColliderShape::Capsule;
    capsule.radius = 0.3f;
    capsule.height = 1.6f;
    capsule.layer = kPlayer;
    capsule.owner = 1;
    player = world.CreateCollider(capsule);
    zone = world.CreateCollider(Box({3, 0, 0}, {0.5f, 0.5f, 0.5f}, kFloor, 2, true));
    enemy = world.CreateCollider(Sphere({6, 0, 0}, 0.5f, kEnemy, 3));
    wall = world.CreateCollider(Box({9, 0, 0}, {0.5f, 2, 2}, kWall, 4));
  }

  PhysicsWorld world;
  ColliderId player, zone, enemy, wall;
};

struct MaskCase {
  const char* name;
  uint32_t mask;
  QueryTriggers triggers;
  int expected;  // 0 none, 1 zone, 2 enemy, 3 wall
};

class RayMasks : public QueryFixture, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMasks, FirstHitHonoursMaskAndTriggers) {
  const MaskCase c = GetParam();
  // Indexed by MaskCase::expected. Entry 0 is only a filler, since the no-hit case returns before
  // the array is read.
  const ColliderId expected[] = {{}, zone, enemy, wall};
  auto hit = world.Raycast({0, 0, 0}, Vector3::right(), 20, c.mask, c.triggers);
  if (c.expected == 0) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, expected[c.expected]);
}

// The mask 7680 is 512 + 1024 + 2048 + 4096, which sets bits 9 to 12. That takes in the enemy on 9
// and the wall on 11 but leaves out the player on 8 and the floor zone on 15, so the enemy comes
// first even with triggers included. The player-only case finds nothing because the ray starts
// inside the capsule.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayMasks,
    ::testing::Values(MaskCase{"AllWithTriggers", kAllLayers, QueryTriggers::Include, 1},
                      MaskCase{"AllWithoutTriggers", kAllLayers, QueryTriggers::Ignore, 2},
                      MaskCase{"LineOfSight7680", 7680u, QueryTriggers::Include, 2},
                      MaskCase{"WallsOnly", LayerBit(kWall), QueryTriggers::Include, 3},
                      MaskCase{"FloorIgnoringTriggers", LayerBit(kFloor), QueryTriggers::Ignore, 0},
                      MaskCase{"PlayerOnlyFromInside", LayerBit(kPlayer), QueryTriggers::Include, 0},
                      MaskCase{"NoLayers", 0u, QueryTriggers::Include, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(QueryFixture, RayStartingInsideAColliderSkipsItAndReportsTheNext) {
  // The foot ray starts inside the heroine's own capsule.
  ColliderId ground = world.CreateCollider(Box({0, -1.5f, 0}, {5, 0.1f, 5}, 0, 9));
  auto hit = world.Raycast({0, 0, 0}, Vector3::down(), 3);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ground);
  // The ground's top face lies at -1.5 + 0.1 = -1.4, and distance is measured from the ray's
  // origin, not from the capsule's surface.
  EXPECT_NEAR(hit->distance, 1.4f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  // Starting inside the enemy sphere finds the wall next.
  hit = world.Raycast({6, 0, 0}, Vector3::right(), 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall);
}

TEST(RayOrigin, OnASurfaceHitsWhenHeadingInButNotOut) {
  PhysicsWorld world;
  ColliderId ground = world.CreateCollider(Box({0, -0.5f, 0}, {5, 0.5f, 5}));
  ColliderId water = world.CreateCollider(MeshWall(0, 3));  // the plane x = 0
  // The box's top is at y = 0, exactly where the ray starts. Starting at x = 2 keeps it clear of
  // the mesh in the plane x = 0.
  auto down = world.Raycast({2, 0, 0}, Vector3::down(), 3);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider, ground);
  EXPECT_NEAR(down->distance, 0.0f, 1e-4f);
  EXPECT_FALSE(world.Raycast({2, 0, 0}, Vector3::up(), 3)) << "leaving the ground";
  auto in = world.Raycast({0, 1, 0}, Vector3::right(), 3);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->collider, water);
  EXPECT_NEAR(in->distance, 0.0f, 1e-4f);
}

TEST_F(QueryFixture, HitPointNormalAndDistance) {
  // The direction has length 2 on purpose: distance must come back in world units, 6 - 0.5 = 5.5,
  // and not as the 2.75 multiples of the given vector.
  auto hit = world.Raycast({0, 0, 0}, {2, 0, 0}, 20, LayerBit(kEnemy));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 5.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  EXPECT_EQ(hit->owner, 3u);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, Vector3::right(), 5.4f, LayerBit(kEnemy))) << "beyond maxDistance";
}

TEST_F(QueryFixture, DisabledCollidersAreNotHit) {
  world.SetColliderEnabled(enemy, false);
  auto hit = world.Raycast({0, 0, 0}, Vector3::right(), 20, 7680u);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall);
  world.SetColliderEnabled(enemy, true);
  EXPECT_EQ(world.Raycast({0, 0, 0}, Vector3::right(), 20, 7680u)->collider, enemy);
}

TEST_F(QueryFixture, RaycastAllIsSortedByDistanceOneHitPerCollider) {
  auto hits = world.RaycastAll({0, 0, 0}, Vector3::right(), 20);
  // Three hits from four colliders, as the ray starts inside the player and does not report it.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, zone);
  EXPECT_EQ(hits[1].collider, enemy);
  EXPECT_EQ(hits[2].collider, wall);
  EXPECT_LT(hits[0].distance, hits[1].distance);
  EXPECT_LT(hits[1].distance, hits[2].distance);
}

TEST_F(QueryFixture, OverlapSphereFindsCollidersByMaskAndTriggers) {
  // The sphere spans x from 3.3 to 5.7, so it reaches 0.2 into both the zone (up to 3.5) and the
  // enemy (from 5.5). With radius 0.3 it spans 4.2 to 4.8 and fits in the gap between them.
  auto all = world.OverlapSphere({4.5f, 0, 0}, 1.2f);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, zone);
  EXPECT_EQ(all[1].collider, enemy);
  auto solid = world.OverlapSphere({4.5f, 0, 0}, 1.2f, kAllLayers, QueryTriggers::Ignore);
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_EQ(solid[0].owner, 3u);
  EXPECT_TRUE(world.OverlapSphere({4.5f, 0, 0}, 0.3f).empty());
}

TEST_F(QueryFixture, SphereCastSkipsWhatItStartsIn) {
  auto hit = world.SphereCast({0, 0, 0}, 0.2f, Vector3::right(), 20, kAllLayers, QueryTriggers::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, enemy);
  // Distance is how far the sphere's centre travels before touching: 6 - 0.5 - 0.2 = 5.3.
  EXPECT_NEAR(hit->distance, 5.3f, 1e-2f);
}

TEST(MeshQueries, MeshWallIsHitFromEitherSide) {
  PhysicsWorld world;
  ColliderId wall = world.CreateCollider(MeshWall(2, 3));
  for (float from : {0.0f, 4.0f}) {
    const Vector3 dir = from < 2 ? Vector3::right() : Vector3::left();
    // The quad's two triangles share the diagonal y = z. Unequal y and z keep the ray off that
    // edge, so it meets the inside of one triangle.
    auto hit = world.Raycast({from, 0.1f, 0.2f}, dir, 10);
    ASSERT_TRUE(hit) << "from x = " << from;
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);
    EXPECT_LT(Vector3::Dot(hit->normal, dir), 0.0f) << "normal faces the ray";
  }
}

TEST(Particles, EachParticleReportsItsFirstHitInOrder) {
  PhysicsWorld world;
  world.CreateCollider(Box({2, 0, 0}, {0.5f, 1, 1}, 8, 11));
  world.CreateCollider(Box({4, 0, 0}, {0.5f, 1, 1}, 8, 12));
  world.CreateCollider(Box({0, 0, 3}, {0.5f, 0.5f, 0.5f}, 8, 13, true));
  // Each particle sweeps from prev[i] to cur[i]. Particle 0 would cross both boxes but reports
  // just the nearer one, whose face is at x = 1.5. Particle 4 flies back from x = 6 and meets the
  // second box at its far face, x = 4.5.
  const Vector3 prev[] = {{0, 0, 0}, {0, 0, 5}, {0, 0, 0}, {0, 0, 3}, {6, 0, 0.5f}};
  const Vector3 cur[] = {{5, 0, 0}, {5, 0, 5}, {1, 0, 0}, {0, 0, 2}, {3, 0, 0.5f}};
  std::vector<ParticleHit> hits;
  world.CollideParticles(prev, cur, 5, 0.05f, LayerBit(8), hits);
  ASSERT_EQ(hits.size(), 2u) << "particle 1 misses, 2 stops short, 3 is in a trigger";
  EXPECT_EQ(hits[0].particle, 0u);
  EXPECT_EQ(hits[0].owner, 11u);
  // The tolerance of 0.01 tells the surface at 1.5 from the particle's centre, which is 0.05
  // further back at contact.
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-2f) << "on the collider's surface";
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
  EXPECT_EQ(hits[1].particle, 4u);
  EXPECT_EQ(hits[1].owner, 12u) << "coming from the far side";
  EXPECT_NEAR(hits[1].normal.x, 1.0f, 1e-3f);
}

TEST(Particles, RaysTriggersMasksAndTheQueryInterface) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, 0, 3}, {0.5f, 0.5f, 0.5f}, 8, 13, true));
  const Vector3 prev[] = {{0, 0, 0}};
  const Vector3 cur[] = {{0, 0, 5}};
  std::vector<ParticleHit> hits;
  // Radius 0 makes the sweep a plain ray. The trigger counts here only because Include is passed.
  world.CollideParticles(prev, cur, 1, 0.0f, LayerBit(8), hits, QueryTriggers::Include);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].owner, 13u);
  EXPECT_NEAR(hits[0].point.z, 2.5f, 1e-3f);
  // CollideParticles appends, so a caller that wants just the latest hits must clear the vector
  // first.
  world.CollideParticles(prev, cur, 1, 0.0f, LayerBit(9), hits, QueryTriggers::Include);
  EXPECT_EQ(hits.size(), 1u) << "the mask applies and earlier hits are kept";
  ParticleCollisionQuery& query = world;
  // Layer 8 does match the box, but Collide() takes no trigger option, and the trigger is left
  // out.
  query.Collide(prev, cur, 1, 0.0f, LayerBit(8), hits);
  EXPECT_EQ(hits.size(), 1u) << "particle systems see no triggers";
}

TEST(QueryInput, DegenerateQueriesReturnNothing) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}));
  // The box's near face is 4 units from this origin, so each ray would hit but for its bad
  // direction or length. An infinite length is valid input, unlike a zero one.
  EXPECT_FALSE(world.Raycast({-5, 0, 0}, {0, 0, 0}, 10));
  EXPECT_FALSE(world.Raycast({-5, 0, 0}, Vector3::right(), 0));
  EXPECT_FALSE(world.Raycast({-5, 0, 0}, {NAN, 0, 0}, 10));
  EXPECT_TRUE(world.Raycast({-5, 0, 0}, Vector3::right(), INFINITY)) << "unlimited length";
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, -1).empty());
  EXPECT_FALSE(world.SphereCast({-5, 0, 0}, 0, Vector3::right(), 10));
}

}  // namespace
}  // namespace engine
