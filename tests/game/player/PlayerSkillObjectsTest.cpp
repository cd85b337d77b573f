// Orbs, shields and drones around the heroine: their places, assignments,
// combos, cool-downs, intervals and the laser's line of sight.

#include <gtest/gtest.h>

#include <cmath>

#include "game/player/PlayerParams.h"
#include "game/player/PlayerSkillObjects.h"
#include "tests/game/player/PlayerTables.h"
#include "tests/game/player/WeaponFixture.h"

namespace pomra {
namespace {

using engine::Vector3;
using testing::ComboRow;
using testing::FakeEnemy;
using testing::SkillRow;

// Drives the objects that circle the heroine without running a whole stage, by moving time forward
// by hand and reading positions and recorded hits. SetUp creates the stage and player transforms,
// then each test calls Make to build tables and parameters and to initialise the objects. Take
// adds a skill level and lets the objects react to it. OnUpdate turns the rings and fires the
// drones, while Application::Frame advances the engine, which the orbs' cool-downs and the physics
// world depend on. Hits end up in the lists of the fake enemies.
class PlayerSkillObjectsTest : public testing::WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    stage.stage = engine::World::Get().CreateGameObject("StageController")->transform();
    stage.player = engine::World::Get().CreateGameObject("Player")->transform();
  }

  // Has to run before Take or any access to the objects. It is separate from SetUp because each
  // test chooses its own combos. The tables come first since the parameters are built on them, and
  // the objects last since they receive the finished parameters.
  void Make(const std::vector<std::string>& combos = {}) {
    tables = std::make_unique<testing::PlayerTables>(
        std::vector<std::string>{SkillRow(SkillType::CircleFire, 0), SkillRow(SkillType::CircleIce, 0),
                                 SkillRow(SkillType::SubFire, 0.3f), SkillRow(SkillType::SubAir, 0.3f),
                                 SkillRow(SkillType::Shield, 0), SkillRow(SkillType::SlowBullet, 0.8f, 10, 3)},
        std::vector<std::string>{}, combos);
    params = std::make_unique<PlayerParams>(tables->tables, tables->user);
    stage.params = params.get();
    objects.Initialize(params.get(), stage.stage);
  }

  // Raising the level changes the parameters only; ApplySkillLevel is the second step, in which
  // the objects pick up the new state.
  void Take(SkillType skill) {
    params->AddSkillLevel(skill, 1);
    objects.ApplySkillLevel();
  }

  // Degrees of a point around the ring's centre, 0 at +z, clockwise from above.
  static float Bearing(engine::Transform* centre, engine::Transform* t) {
    Vector3 d = t->position() - centre->position();
    float deg = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
    // atan2 returns -180 to 180, so negative angles move up by a full turn. A point at -x gives
    // -90 and becomes 270.
    return deg < 0 ? deg + 360 : deg;
  }

  // Each ring size k has its own set of orbs, whose slots may be empty or hidden. The returned
  // pointers do not own the orbs.
  std::vector<CircleBullet*> ShownOrbs(int k) {
    std::vector<CircleBullet*> out;
    for (const auto& orb : objects.CircleBullets(k))
      if (orb && orb->gameObject()->activeSelf()) out.push_back(orb.get());
    return out;
  }

  // Runs the same timeline with and without the combo. The combo lists SubFire alone, so taking
  // that drone completes it. Air is taken first on purpose, to show that the drone order does not
  // follow the order of acquisition.
  void CheckDrones(bool combo) {
    Make(combo ? std::vector<std::string>{ComboRow(ComboType::SubWeaponCombo, 1, {SkillType::SubFire})}
               : std::vector<std::string>{});
    FakeEnemy* enemy = stage.AddEnemy({0, 0.5f, 8});
    // Lets the physics world take in the enemy's collider before a laser looks for it.
    engine::Application::Frame();
    Take(SkillType::SubAir);
    Take(SkillType::SubFire);
    auto drones = objects.CurrentFunnels();
    ASSERT_EQ(drones.size(), 2u);
    EXPECT_EQ(drones[0]->Elem(), ElementType::Fire) << "fire before air";
    EXPECT_EQ(drones[1]->Elem(), ElementType::Air);
    float a = Bearing(objects.FunnelRoot(), drones[0]->transform());
    // Adding 360 before fmod keeps the difference positive: bearings of 270 and 90 give 90 - 270 +
    // 360 = 180.
    EXPECT_NEAR(std::fmod(Bearing(objects.FunnelRoot(), drones[1]->transform()) - a + 360, 360), 180, 0.01f);
    // The first shot comes one creation-time interval after set-up; later
    // ones follow the interval of the moment.
    objects.OnUpdate(2.0f);
    // Two hits mean one shot from each drone. This holds with the combo too, although its later
    // interval of 1 s fits twice into the 2 s step.
    ASSERT_EQ(enemy->hits.size(), 2u);
    const float interval = combo ? 1.0f : 2.0f;
    // The two steps bracket the interval: with the combo 0.95 s brings no shot and 1.05 s does,
    // without it 1.95 s and 2.05 s.
    objects.OnUpdate(interval - 0.05f);
    EXPECT_EQ(enemy->hits.size(), 2u);
    objects.OnUpdate(0.1f);
    ASSERT_EQ(enemy->hits.size(), 4u);
    EXPECT_EQ(enemy->hits[0].damage, 60) << "0.3 of attack 200";
    EXPECT_EQ(enemy->hits[0].attacker, nullptr);
    EXPECT_EQ(enemy->hits[1].elements, std::vector<ElementType>{ElementType::Air});
  }

  // Members are destroyed in reverse order: the objects first, then the parameters they hold a raw
  // pointer to, then the tables.
  std::unique_ptr<testing::PlayerTables> tables;
  std::unique_ptr<PlayerParams> params;
  PlayerSkillObjects objects;
};

// One circle skill shows two orbs half a turn apart. A second hides that pair and shows the set of
// four instead, a quarter turn apart with the elements alternating, so equal elements still face
// each other.
TEST_F(PlayerSkillObjectsTest, OrbsPairUpOppositeEachOther) {
  Make();
  Take(SkillType::CircleFire);
  auto two = ShownOrbs(2);
  ASSERT_EQ(two.size(), 2u);
  engine::Transform* root = objects.CircleRoot();
  EXPECT_NEAR((two[0]->transform()->position() - root->position()).magnitude(), 1.5f, 1e-4f);
  EXPECT_NEAR(std::fmod(Bearing(root, two[1]->transform()) - Bearing(root, two[0]->transform()) + 360, 360), 180,
              0.01f);
  EXPECT_EQ(two[0]->GetElementTypes()[0], ElementType::Fire);

  Take(SkillType::CircleIce);
  EXPECT_TRUE(ShownOrbs(2).empty());
  auto four = ShownOrbs(4);
  ASSERT_EQ(four.size(), 4u);
  const ElementType expected[] = {ElementType::Fire, ElementType::Ice, ElementType::Fire, ElementType::Ice};
  float first = Bearing(root, four[0]->transform());
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(four[i]->GetElementTypes()[0], expected[i]) << i;
    EXPECT_NEAR(std::fmod(Bearing(root, four[i]->transform()) - first + 360, 360), 90.0f * i, 0.01f) << i;
  }
}

TEST_F(PlayerSkillObjectsTest, CircleComboMakesAllElementOrbsAtDoubleDamage) {
  Make({ComboRow(ComboType::CircleCombo, 1, {SkillType::CircleFire, SkillType::CircleIce})});
  // The combo needs both circle skills, so with fire alone the damage is still the plain 40.
  Take(SkillType::CircleFire);
  EXPECT_EQ(ShownOrbs(2)[0]->GetDamage(), 40) << "attack 200 gives 40 a touch";
  Take(SkillType::CircleIce);
  for (CircleBullet* orb : ShownOrbs(4)) {
    EXPECT_TRUE(orb->IsCircleCombo());
    EXPECT_EQ(orb->GetElementTypes().size(), 4u);
    EXPECT_EQ(orb->GetDamage(), 80);
  }
}

TEST_F(PlayerSkillObjectsTest, AnOrbHitsAnEnemyOncePerCoolDown) {
  Make();
  Take(SkillType::CircleFire);
  CircleBullet* orb = ShownOrbs(2)[0];
  // Placed well away from the ring, so that the contacts come from the direct OnHit calls below.
  FakeEnemy* enemy = stage.AddEnemy({0, 0, 10});
  orb->OnHit(enemy->gameObject());
  orb->OnHit(enemy->gameObject());
  EXPECT_EQ(enemy->hits.size(), 1u);
  EXPECT_EQ(enemy->hits[0].attacker, orb->gameObject());
  EXPECT_FALSE(enemy->hits[0].critical);
  // Frames are about 1/30 s long. Eight of them are too short for the cool-down, while ten, about
  // 0.33 s, are enough.
  for (int i = 0; i < 8; ++i) engine::Application::Frame();  // 0.27 s
  orb->OnHit(enemy->gameObject());
  EXPECT_EQ(enemy->hits.size(), 1u) << "still cooling down";
  engine::Application::Frame();
  engine::Application::Frame();
  orb->OnHit(enemy->gameObject());
  EXPECT_EQ(enemy->hits.size(), 2u);
  objects.CircleClearCoolTime();
  orb->OnHit(enemy->gameObject());
  EXPECT_EQ(enemy->hits.size(), 3u) << "a cleared floor lets every orb hit at once";
  ShownOrbs(2)[1]->OnHit(enemy->gameObject());
  EXPECT_EQ(enemy->hits.size(), 4u) << "each orb keeps its own cool-downs";
  stage.playing = false;
  // Clearing the cool-downs first leaves the stopped play as the only thing that can refuse this
  // hit.
  objects.CircleClearCoolTime();
  orb->OnHit(enemy->gameObject());
  EXPECT_EQ(enemy->hits.size(), 4u) << "only while she plays";
}

TEST_F(PlayerSkillObjectsTest, ShieldsAndRingsTurnAtTheirRates) {
  Make();
  EXPECT_FALSE(objects.ShieldRoot()->gameObject()->activeSelf());
  Take(SkillType::Shield);
  EXPECT_TRUE(objects.ShieldRoot()->gameObject()->activeSelf());
  engine::Transform* root = objects.ShieldRoot();
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->GetChild(0)->gameObject()->name(), "Shield");
  EXPECT_NEAR((root->GetChild(0)->position() - root->position()).magnitude(), 3.0f, 1e-4f);
  float before = Bearing(root, root->GetChild(0));
  EXPECT_NEAR(std::fmod(Bearing(root, root->GetChild(1)) - before + 360, 360), 180, 0.01f);
  objects.OnUpdate(0.5f);
  // Bearings grow clockwise, so a positive 45 also fixes the direction of the turn; the other way
  // round would read 315.
  EXPECT_NEAR(std::fmod(Bearing(root, root->GetChild(0)) - before + 360, 360), 45, 0.01f) << "90 degrees a second";

  Take(SkillType::CircleFire);
  engine::Transform* orb = ShownOrbs(2)[0]->transform();
  float orbBefore = Bearing(objects.CircleRoot(), orb);
  objects.OnUpdate(0.5f);
  EXPECT_NEAR(std::fmod(Bearing(objects.CircleRoot(), orb) - orbBefore + 360, 360), 67.5f, 0.01f)
      << "135 degrees a second";

  // The orb ring is carried half a unit above the given position, the drone ring at its height.
  objects.FollowPlayer({3, 0, 4});
  EXPECT_NEAR((objects.CircleRoot()->position() - Vector3{3, 0.5f, 4}).magnitude(), 0, 1e-4f);
  EXPECT_NEAR((objects.FunnelRoot()->position() - Vector3{3, 0, 4}).magnitude(), 0, 1e-4f);
}

TEST_F(PlayerSkillObjectsTest, DronesFireEveryTwoSeconds) { CheckDrones(false); }
TEST_F(PlayerSkillObjectsTest, DronesFireEverySecondWithTheCombo) { CheckDrones(true); }

TEST_F(PlayerSkillObjectsTest, LasersNeedALineOfSight) {
  Make();
  FakeEnemy* far = stage.AddEnemy({0, 0.5f, 8});
  engine::GameObject* wall = engine::World::Get().CreateGameObject("Wall");
  wall->set_tag(Tags::WALL);
  wall->set_layer(Layer::WALL);
  wall->transform()->set_position({0, 0.5f, 4});
  wall->AddComponent<engine::BoxCollider>()->set_size({20, 2, 0.2f});
  engine::Application::Frame();  // the physics world sees the new colliders
  Take(SkillType::SubFire);
  FunnelController* drone = objects.CurrentFunnels()[0].get();
  // The 2 s interval has passed, but the wall at z = 4 blocks the line to the enemy at z = 8. The
  // shot is held back and not spent, so no new interval starts.
  objects.OnUpdate(2.1f);
  EXPECT_TRUE(far->hits.empty());
  EXPECT_EQ(drone->CoolTime(), 0) << "tries again next frame";

  engine::World::Get().DestroyImmediate(wall);
  // With the far enemy at x = 0, z = 8, halving the drone's x and averaging its z with 8 gives the
  // midpoint of the line of fire.
  Vector3 d = drone->transform()->position();
  FakeEnemy* before = stage.AddEnemy({d.x * 0.5f, 0.5f, (d.z + 8) * 0.5f});
  // The target is the enemy nearest to the player, not to the drone. From z = 20 the far enemy is
  // 12 away and the one in between is farther, so the laser aims at the far one and meets the
  // other on its way.
  stage.player->set_position({0, 0, 20});  // the far one is now nearest
  engine::Application::Frame();
  // A short step is enough because the cool-down already stands at 0.
  objects.OnUpdate(0.02f);
  // `before` stands halfway on the line to the nearest (far) enemy.
  EXPECT_EQ(before->hits.size(), 1u) << "the first enemy on the line takes it";
  EXPECT_TRUE(far->hits.empty());
  EXPECT_TRUE(drone->GetLaser()->IsFire());
}

// Each level multiplies the stage's bullet rate by 0.8 again: 0.8 x 0.8 = 0.64, where subtracting
// 0.2 a level would give 0.6.
TEST_F(PlayerSkillObjectsTest, SlowBulletCompoundsPerLevel) {
  Make();
  Take(SkillType::SlowBullet);
  EXPECT_NEAR(stage.bulletRate, 0.8f, 1e-6f);
  Take(SkillType::SlowBullet);
  EXPECT_NEAR(stage.bulletRate, 0.64f, 1e-6f);
}

}  // namespace
}  // namespace pomra
