// The heroine's automatic attack in play: she takes the nearest living enemy,
// turns to it, and fires her volleys from the bullet pool in the attack
// motion's rhythm; moving drops the target.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Joystick.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/UpdateManager.h"
#include "game/player/PlayerBulletPool.h"
#include "game/player/PlayerParams.h"
#include "tests/game/player/HeroineFixture.h"
#include "tests/game/player/WeaponFixture.h"

namespace pomra::testing {
namespace {

using State = PlayerController::State;
using States = PlayerAnimController::States;
using testing::FakeEnemy;
using testing::FakeStage;

class HeroineAttackTest : public HeroineTest {
 protected:
  void SetUp() override {
    HeroineTest::SetUp();
    UpdateManager::Instance();
    SaveDataManager::Data().User.GetTalentTypeList.clear();
    pool = engine::World::Get().CreateGameObject("PlayerBulletPool")->AddComponent<PlayerBulletPool>();
    player = MakePlayer();
    ASSERT_NE(player, nullptr);
    player->Initialize();
    stick = engine::World::Get().CreateGameObject("Stick")->AddComponent<engine::ui::Joystick>();
    stick->readInputModule = false;
    player->SetJoystick(stick);
    player->ChangeState(State::Playing);
    stage.player = player->transform();

    PlayerStageQuery::SetProvider(&stage);
  }
  void TearDown() override {
    PlayerStageQuery::SetProvider(nullptr);
    HeroineTest::TearDown();
  }

  std::vector<PlayerBullet*> Flying() const {
    std::vector<PlayerBullet*> all, out;
    engine::World::Get().FindObjectsOfType(all);
    for (PlayerBullet* b : all)
      if (b->IsAlive()) out.push_back(b);
    return out;
  }

  FakeStage stage;
  PlayerBulletPool* pool = nullptr;
  PlayerController* player = nullptr;
  engine::ui::Joystick* stick = nullptr;
};

TEST_F(HeroineAttackTest, StandingStillSheTurnsToTheNearestAndFires) {
  FakeEnemy* near = stage.AddEnemy({3, 0, 4});
  stage.AddEnemy({-8, 0, 8});
  RunFrames(45);
  EXPECT_EQ(player->GetTargetEnemy(), FakeStage::Handle(near));
  const engine::Vector3 to = engine::Vector3(3, 0, 4).normalized();
  EXPECT_GT(engine::Vector3::Dot(player->transform()->forward(), to), 0.999f);
  EXPECT_NEAR(player->transform()->eulerAngles().x, 0, 1e-3f);
  EXPECT_EQ(player->GetAnimCurrent(), States::Attack);
  // One volley a cycle of half a second once the motion has started.
  EXPECT_GE(player->VolleyCount(), 2);
  EXPECT_LE(player->VolleyCount(), 3);
  // Her bullets came from the pool and reached the target.
  ASSERT_FALSE(near->hits.empty());
  EXPECT_EQ(near->hits[0].attacker->tag(), Tags::PLAYER_BULLET);
}

TEST_F(HeroineAttackTest, WithoutEnemiesSheIdlesAndFiresNothing) {
  RunFrames(30);
  EXPECT_EQ(player->GetAnimCurrent(), States::Idle);
  EXPECT_EQ(player->VolleyCount(), 0);
}

TEST_F(HeroineAttackTest, MovingDropsTheTargetAndStandingPicksTheNearestAgain) {
  stage.AddEnemy({0, 0, 6});
  RunFrames(5);
  ASSERT_NE(player->GetTargetEnemy(), nullptr);
  stick->SetKeyboardDirection({1, 0});
  RunFrames(1);
  EXPECT_EQ(player->GetTargetEnemy(), nullptr);
  FakeEnemy* closer = stage.AddEnemy({3, 0, 1});
  stick->SetKeyboardDirection({0, 0});
  RunFrames(1);
  EXPECT_EQ(player->GetTargetEnemy(), FakeStage::Handle(closer));
}

TEST_F(HeroineAttackTest, ALivingTargetStaysUntilItDies) {
  FakeEnemy* first = stage.AddEnemy({0, 0, 6});
  RunFrames(3);
  FakeEnemy* closer = stage.AddEnemy({0, 0, 2});
  RunFrames(3);
  EXPECT_EQ(player->GetTargetEnemy(), FakeStage::Handle(first));
  first->hp = 0;
  RunFrames(1);
  EXPECT_EQ(player->GetTargetEnemy(), FakeStage::Handle(closer));
  closer->hp = 0;
  RunFrames(1);
  EXPECT_EQ(player->GetTargetEnemy(), nullptr);
}

TEST_F(HeroineAttackTest, DiagonalShotsLeaveAboutThirtyFourDegreesEitherSide) {
  player->GetSkill(SkillType::PlusDiagonal);
  stage.AddEnemy({5, 0, 0});  // to her right: the diagonals must turn with her
  RunFrames(25);
  ASSERT_GE(player->VolleyCount(), 1);
  std::vector<float> angles;
  for (PlayerBullet* b : Flying()) {
    const engine::Vector3 v = b->Velocity();
    angles.push_back(static_cast<float>(std::atan2(-v.z, v.x) * 180.0 / 3.14159265358979));
    EXPECT_NEAR(v.magnitude(), b->Speed(), 1e-3f);
  }
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end(), [](float a, float b) { return std::abs(a - b) < 0.5f; }),
               angles.end());
  ASSERT_EQ(angles.size(), 3u);
  EXPECT_NEAR(angles[0], -33.69f, 0.2f);
  EXPECT_NEAR(angles[1], 0.0f, 0.2f);
  EXPECT_NEAR(angles[2], 33.69f, 0.2f);
}

TEST_F(HeroineAttackTest, EveryBulletOfAVolleyCarriesItsDamage) {
  player->GetSkill(SkillType::PlusForward);
  player->GetSkill(SkillType::MultiShot);
  stage.AddEnemy({0, 0, 8});
  // Looked at as a volley leaves: a fixed frame may fall between volleys,
  // when the last one has already hit.
  std::vector<PlayerBullet*> flying;
  for (int i = 0; i < 45 && flying.empty(); ++i) {
    RunFrames(1);
    flying = Flying();
  }
  ASSERT_GE(flying.size(), 2u);
  // 200 less the 30 percent of both shot skills, or the critical 240 less it.
  for (PlayerBullet* b : flying) EXPECT_TRUE(b->Damage() == 140 || b->Damage() == 168) << b->Damage();
}

}  // namespace
}  // namespace pomra::testing
