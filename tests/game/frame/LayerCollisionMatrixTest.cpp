/*
 * Checks which layers may touch: the list of ignored pairs is applied to the physics system, then
 * read back pair by pair. One table holds pairs that must still collide and another those that
 * must not, so a change to the list that harms play fails on a named pair or reason. The last test
 * goes through Utils::RayCheck, which needs the ray check installed first. Layer settings and the
 * ray caster outlive a test, so the fixture puts both back afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/ShapeColliders.h"
#include "game/frame/GameDefine.h"
#include "game/frame/LayerCollisionMatrix.h"
#include "game/frame/Utils.h"

namespace pomra {
namespace {

using engine::Physics;

// Each test begins with the matrix freshly applied to a newly installed physics system.
class LayerMatrixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::Reset();
    engine::InstallPhysicsSystem();
    ApplyLayerCollisionMatrix();
  }
  void TearDown() override {
    // The ignored pairs and the ray caster are held statically, not by an object of the test, so
    // they would carry over into whichever test runs next.
    Physics::ResetLayerCollisions();
    Utils::SetRayCaster(nullptr);
    engine::Application::Reset();
  }
};

TEST_F(LayerMatrixTest, ListedPairsAreApartBothWaysAndNoPairIsListedTwice) {
  std::set<std::pair<int, int>> seen;
  for (auto [a, b] : IgnoredLayerPairs()) {
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(a, b)) << a << "," << b;
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(b, a)) << a << "," << b;
    // The smaller layer goes first in the key, so (5, 3) and (3, 5) both become (3, 5) and the
    // second insert reports false. A pair written in both orders is thus caught as a repeat.
    EXPECT_TRUE(seen.insert({std::min(a, b), std::max(a, b)}).second) << a << "," << b;
  }
}

TEST_F(LayerMatrixTest, PairsThePlayRelyOnStillCollide) {
  // When a pair is added to the ignored list and one of these rows fails, the remark beside the
  // row tells what the game would lose.
  const std::pair<int, int> kept[] = {
      {Layer::PLAYER, Layer::ENEMY},
      {Layer::ENEMY, Layer::ENEMY},  // enemy bodies block each other
      {Layer::BULLET, Layer::ENEMY},
      {Layer::BULLET, Layer::WALL},  // bullets end or bounce on walls
      {Layer::BULLET, Layer::PLAYER},
      {Layer::SKY_BULLET, Layer::PLAYER},  // enemy shots reach her
      {Layer::SKY_BULLET, Layer::OUTSIDE_WALL},
      {Layer::SKY_ENEMY, Layer::OUTSIDE_WALL},
      {Layer::PLAYER, Layer::FLOOR},
      {Layer::PLAYER, Layer::WALL},
      {Layer::EFFECT_COLLIDER, Layer::PLAYER},
      {Layer::BULLET, Layer::DEFAULT},      // shields stop enemy shots
      {Layer::SKY_BULLET, Layer::DEFAULT},  // ... landing arcs too
      {Layer::ENEMY, Layer::DEFAULT},       // orbs hurt what they touch
      {Layer::SKY_ENEMY, Layer::DEFAULT},
      {Layer::BULLET, Layer::SKY_ENEMY},  // the heroine's shots reach flyers
      {Layer::ENEMY, Layer::WALL},
      {Layer::PLAYER, Layer::SKY_ENEMY},  // a flyer's body strikes on contact
  };
  for (auto [a, b] : kept) EXPECT_FALSE(Physics::GetIgnoreLayerCollision(a, b)) << a << "," << b;
}

TEST_F(LayerMatrixTest, PairsThatWouldSpoilPlayAreApart) {
  struct Case {
    int a, b;
    // Printed when the pair still collides.
    const char* why;
  };
  const Case apart[] = {
      {Layer::EFFECT_LASER_COLLIDER, Layer::BULLET, "a laser's end would end the heroine's shots"},
      {Layer::EFFECT_LASER_COLLIDER, Layer::PLAYER, "a laser's end would push the heroine"},
      {Layer::EFFECT_LASER_COLLIDER, Layer::ENEMY, "a laser's end would push its own enemy"},
      {Layer::EFFECT, Layer::BULLET, "an effect would end a shot"},
      {Layer::EFFECT, Layer::PLAYER, "an effect would block the heroine"},
      {Layer::EFFECT, Layer::FLOOR, "an effect would step on floor triggers"},
      {Layer::EFFECT_COLLIDER, Layer::DEFAULT, "a strike volume would hit shields and orbs"},
      {Layer::EFFECT_COLLIDER, Layer::BULLET, "a strike volume would end shots"},
      {Layer::BULLET, Layer::BULLET, "shots of both sides pass each other"},
      {Layer::BULLET, Layer::SKY_BULLET, "shots of both sides pass each other"},
      {Layer::BULLET, Layer::FLOOR, "shots would end on the ground volumes"},
      {Layer::SKY_BULLET, Layer::WALL, "arcs pass over inner walls"},
  };
  for (const Case& c : apart) EXPECT_TRUE(Physics::GetIgnoreLayerCollision(c.a, c.b)) << c.why;
}

TEST_F(LayerMatrixTest, ApplyingAgainStartsFromAllColliding) {
  // Sets apart a pair that the matrix leaves colliding. If applying only added its own pairs on
  // top of what is there, this one would stay ignored.
  Physics::IgnoreLayerCollision(Layer::PLAYER, Layer::ENEMY);
  ApplyLayerCollisionMatrix();
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layer::PLAYER, Layer::ENEMY));
}

TEST_F(LayerMatrixTest, RayCheckFindsTriggersAndIsBlockedByWalls) {
  InstallGameRayCheck();
  // Puts a box on the given layer at p; trigger or solid is the caller's choice, since the ray has
  // to find both.
  auto place = [](const char* name, engine::Vector3 p, int layer, bool trigger) {
    engine::GameObject* go = engine::World::Get().CreateGameObject(name);
    go->transform()->set_position(p);
    go->set_layer(layer);
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->set_isTrigger(trigger);
    return go;
  };
  // The enemy stands on the z axis and the wall on the x axis, so each ray below can meet one of
  // them at most.
  engine::GameObject* enemy = place("Enemy", {0, 0.5f, 5}, Layer::ENEMY, true);
  place("Wall", {5, 0.5f, 0}, Layer::WALL, false);
  // One bit for each layer. OUTSIDE_WALL is asked for although nothing here is on it.
  const uint32_t mask = (1u << Layer::ENEMY) | (1u << Layer::WALL) | (1u << Layer::OUTSIDE_WALL);
  EXPECT_EQ(Utils::RayCheck({0, 0, 0}, {0, 3, 9}, mask), enemy);  // height dropped, trigger counted
  EXPECT_EQ(Utils::RayCheck({0, 0, 0}, {9, 0, 0}, mask)->name(), "Wall");
  // The first ray's direction again, but with the enemy's layer left out of the mask, so it passes
  // through him; the next ray has the full mask and points away from both objects.
  EXPECT_EQ(Utils::RayCheck({0, 0, 0}, {0, 0, 9}, 1u << Layer::WALL), nullptr);
  EXPECT_EQ(Utils::RayCheck({0, 0, 0}, {0, 0, -9}, mask), nullptr);
}

}  // namespace
}  // namespace pomra
