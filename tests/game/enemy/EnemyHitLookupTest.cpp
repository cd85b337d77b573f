// Which enemy the heroine's weapons hurt when they touch an object: the one
// whose card is on that very object. A shot is not its firer, and whatever
// takes a dead enemy's slot is never taken for him.

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "game/enemy/EnemyBullet.h"
#include "game/player/PlayerStageQuery.h"
#include "game/stage/StageController.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace pomra::testing {
namespace {

class EnemyHitLookupTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    // A stage that answers but does not run: its enemy list stays empty, so
    // every enemy found below was found without it.
    auto* stage = engine::World::Get().CreateGameObject("StageController")->AddComponent<StageController>();
    stage->set_enabled(false);
    MakePlayer({0, 0, -20});
  }
};

TEST_F(EnemyHitLookupTest, AHitFindsTheEnemyWhoseOwnObjectItTouched) {
  EnemyBase* soldier = MakeEnemy<EnemyBase>("EnemySoldier", {0, 0, 0});
  EnemyBase* garoo = MakeEnemy<EnemyBase>("EnemyGaroo", {3, 0, 0});
  ASSERT_TRUE(soldier && garoo);
  EnemyBullet* shot = soldier->FireBullet();
  ASSERT_NE(shot, nullptr);
  shot->Fire(soldier->transform(), {0, 0, -1});
  engine::GameObject* floor = engine::World::Get().CreateGameObject("Floor");
  struct Case {
    const char* what;
    engine::GameObject* touched;
    EnemyBase* hurt;
  } cases[] = {
      {"the soldier", soldier->gameObject(), soldier},
      {"the garoo", garoo->gameObject(), garoo},
      {"the soldier's shot", shot->gameObject(), nullptr},
      {"the floor", floor, nullptr},
      {"nothing", nullptr, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerStageQuery::EnemyOf(c.touched), c.hurt) << c.what;
}

TEST_F(EnemyHitLookupTest, AnObjectInADeadEnemysSlotIsNeverHim) {
  EnemyBase* old = MakeBaseEnemy({0, 0, 0});
  const engine::ObjectId oldId = old->gameObject()->id();
  engine::World::Get().DestroyImmediate(old->gameObject());
  // Slots are reused last freed first, its effects' after its own: bare
  // objects take them one at a time until the dead enemy's comes up, and
  // give that one straight back to the next game object.
  std::vector<std::unique_ptr<engine::Object>> fillers;
  for (int i = 0; i < 100000; ++i) {
    auto filler = std::make_unique<engine::Object>();
    if (filler->id().index == oldId.index) break;
    fillers.push_back(std::move(filler));
  }
  engine::GameObject* next = engine::World::Get().CreateGameObject("Next");
  ASSERT_EQ(next->id().index, oldId.index);
  EXPECT_EQ(PlayerStageQuery::EnemyOf(next), nullptr) << "a plain object";
  // The slot's new owner becomes an enemy of its own: hits reach it alone.
  next->set_tag(Tags::ENEMY);
  next->AddComponent<engine::Rigidbody>();
  next->AddComponent<engine::CapsuleCollider>();
  auto* fresh = next->AddComponent<EnemyBase>();
  fresh->OnCreate(_player, MakeBar());
  EXPECT_EQ(PlayerStageQuery::EnemyOf(next), fresh) << "a new enemy";
}

}  // namespace
}  // namespace pomra::testing
