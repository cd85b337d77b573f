// The heroine on a floor: states, the frame step and its clock, movement and
// footsteps, the hit-point bar's height, the damage chain, extra lives, the
// burn of fire hits and heals.

#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "game/data/SaveDataManager.h"
#include "game/data/SaveStagePauseData.h"
#include "game/frame/UpdateManager.h"
#include "game/player/InvincibleController.h"
#include "game/player/PlayerParams.h"
#include "tests/game/player/HeroineFixture.h"
#include "tests/game/player/HeroineTables.h"
#include "tests/game/player/WeaponFixture.h"

namespace pomra::testing {
namespace {

using State = PlayerController::State;
using States = PlayerAnimController::States;
using testing::FakeEnemy;
using testing::FakeStage;

// Start must be called first in each test, after the choice of talents, because player and stick
// are null until then. It leaves her in the Playing state, the one in which the frame step runs.
class HeroineControllerTest : public HeroineTest {
 protected:
  void SetUp() override {
    HeroineTest::SetUp();
    UpdateManager::Instance();

    PlayerStageQuery::SetProvider(&stage);
  }
  void TearDown() override {
    // The provider points at the stage member of this fixture, so it is withdrawn before that
    // member is destroyed.
    PlayerStageQuery::SetProvider(nullptr);
    HeroineTest::TearDown();
  }

  // Talents are read when she is initialised: set them first.
  PlayerController* Start(const std::vector<TalentType>& talents = {}) {
    SaveDataManager::Data().User.GetTalentTypeList = talents;
    BuildFloor();
    player = MakePlayer();
    EXPECT_NE(player, nullptr);
    player->Initialize();
    auto* stickObj = engine::World::Get().CreateGameObject("Stick");
    stick = stickObj->AddComponent<engine::ui::Joystick>();
    stick->readInputModule = false;
    player->SetJoystick(stick);
    player->ChangeState(State::Playing);
    stage.player = player->transform();
    return player;
  }

  // The number of random draws so far. Comparing it before and after a call shows whether the call
  // used up any randomness.
  uint32_t Draws() const { return PomraRandom::GetInstance()->Count(); }

  FakeStage stage;
  PlayerController* player = nullptr;
  engine::ui::Joystick* stick = nullptr;
};

TEST_F(HeroineControllerTest, StateChangesAndTheNavigationAgent) {
  Start();
  // The rows run one after another on the same player, so each starts from the state the previous
  // one left. StageClear is the odd one: it is accepted, but the stored state stays Playing and
  // the agent stays enabled. GameOver shows the death motion, and the next change to None brings
  // Idle back.
  const struct {
    State next, stored;
    bool agent;
  } cases[] = {{State::Stop, State::Stop, false},         {State::Playing, State::Playing, true},
               {State::StageClear, State::Playing, true}, {State::Clear, State::Clear, false},
               {State::Playing, State::Playing, true},    {State::GameOver, State::GameOver, false},
               {State::None, State::None, false}};
  for (const auto& c : cases) {
    player->ChangeState(c.next);
    EXPECT_EQ(player->CurrentState(), c.stored) << PlayerController::StateName(c.next);
    EXPECT_EQ(player->_navAgent->enabled(), c.agent) << PlayerController::StateName(c.next);
    EXPECT_EQ(player->GetAnimCurrent(), c.next == State::GameOver ? States::Die : States::Idle)
        << PlayerController::StateName(c.next);
  }
}

TEST_F(HeroineControllerTest, OnlyPlayingRunsTheFrameStep) {
  Start();
  // The stick is held forward throughout, so standing still can only come from the state.
  stick->SetKeyboardDirection({0, 1});
  for (State s : {State::Stop, State::GameOver, State::Clear}) {
    // Back to Playing first, so each halting state is entered from play and not from the halting
    // state before it.
    player->ChangeState(State::Playing);
    player->ChangeState(s);
    const engine::Vector3 before = player->transform()->position();
    const float time = player->ClearTime();
    RunFrames(10);
    EXPECT_EQ(player->transform()->position(), before) << PlayerController::StateName(s);
    EXPECT_EQ(player->ClearTime(), time) << PlayerController::StateName(s);
  }
}

TEST_F(HeroineControllerTest, StopTimerHoldsOnlyTheClock) {
  Start();
  RunFrames(30);
  EXPECT_NEAR(player->ClearTime(), 1.0f, 0.05f);
  player->StopTimer = true;
  stick->SetKeyboardDirection({0, 1});
  const float z = player->transform()->position().z;
  // 30 frames make about one second. The clock stays at the 1.0 it had reached, while she moves on
  // by more than one unit.
  RunFrames(30);
  EXPECT_NEAR(player->ClearTime(), 1.0f, 0.05f);
  EXPECT_GT(player->transform()->position().z, z + 1.0f);
}

TEST_F(HeroineControllerTest, RunsAlongTheStickInWorldAxesAndFacesHerWay) {
  Start();
  stick->SetKeyboardDirection({1, 0});
  RunFrames(30);
  const engine::Vector3 p = player->transform()->position();
  EXPECT_NEAR(p.x, player->MoveSpeed(), 0.3f);  // about a second at full speed
  EXPECT_NEAR(p.z, 0, 1e-3f);
  EXPECT_GT(engine::Vector3::Dot(player->transform()->forward(), engine::Vector3::right()), 0.99f);
  EXPECT_EQ(player->GetAnimCurrent(), States::Run);
  stick->SetKeyboardDirection({0, 0});
  RunFrames(1);
  EXPECT_EQ(player->GetAnimCurrent(), States::Idle);
}

TEST_F(HeroineControllerTest, TheMeshsWallsStopHer) {
  Start();
  stick->SetKeyboardDirection({0, 1});
  RunFrames(90);  // far enough to pass the wall at z = 4 twice over
  EXPECT_GT(player->transform()->position().z, 3.0f);
  EXPECT_LT(player->transform()->position().z, 4.0f);
}

// Such a small push is treated in two ways. It moves her and counts as moving for the attack, so
// the enemy straight ahead is neither targeted nor shot at. It is too little to turn her or to
// start the running motion.
TEST_F(HeroineControllerTest, ATinyDeflectionCreepsWithoutTurningOrShooting) {
  Start();
  stage.AddEnemy({0, 0, 5});
  stick->SetKeyboardDirection({0.005f, 0});
  RunFrames(30);
  EXPECT_GT(player->transform()->position().x, 0);
  EXPECT_GT(engine::Vector3::Dot(player->transform()->forward(), engine::Vector3::forward()), 0.99f);
  EXPECT_EQ(player->GetAnimCurrent(), States::Idle);
  EXPECT_EQ(player->GetTargetEnemy(), nullptr);
  EXPECT_EQ(player->VolleyCount(), 0);
}

TEST_F(HeroineControllerTest, ASlowFloorSlowsOnlyTheNextStep) {
  Start();
  stick->SetKeyboardDirection({0, 1});
  RunFrames(1);
  const float full = player->Velocity().z;
  // The factor is used up by a single step, so a slow floor has to report on every step she stands
  // on it. The velocities here go full, half, full.
  player->OnStayGimmick(0.5f);
  RunFrames(1);
  EXPECT_NEAR(player->Velocity().z, full * 0.5f, 1e-4f);
  RunFrames(1);
  EXPECT_NEAR(player->Velocity().z, full, 1e-4f);
}

TEST_F(HeroineControllerTest, FootstepsStartAtOnceAndAlternate) {
  Start();
  stick->SetKeyboardDirection({0, 1});
  RunFrames(1);
  EXPECT_EQ(player->FootSeCount(), 1);
  EXPECT_EQ(player->LastFootSe(), SoundDefine::SeType::WalkGround1);
  // About a third of a second later the second sound has played, and it is the other of the pair.
  RunFrames(10);
  EXPECT_EQ(player->FootSeCount(), 2);
  EXPECT_EQ(player->LastFootSe(), SoundDefine::SeType::WalkGround2);
  RunFrames(5);
  stick->SetKeyboardDirection({0, 0});
  RunFrames(1);
  stick->SetKeyboardDirection({0, 1});
  RunFrames(1);  // stopping reset the wait: the next start sounds at once
  // One frame of standing is enough to reset the wait. If the time left over had been kept, the
  // count could still be 2 here.
  EXPECT_EQ(player->FootSeCount(), 3);
}

TEST_F(HeroineControllerTest, HitPointBarHeight) {
  Start();
  EXPECT_FLOAT_EQ(player->HpBarHight(), 150);
  player->ChangeState(State::StageClear);
  EXPECT_FLOAT_EQ(player->HpBarHight(), 150);
  player->SetHpBarHightRate(0.5f);
  // The rate runs between the default 150 and the clear height 224: 150 + 74 * 0.5 = 187.
  // StageClear alone does not move the bar.
  EXPECT_FLOAT_EQ(player->HpBarHight(), 187);
  player->SetHpBarPosClear();
  EXPECT_FLOAT_EQ(player->HpBarHight(), 224);
  player->SetHpBarPosDefault();
  EXPECT_FLOAT_EQ(player->HpBarHight(), 150);
}

// The count of draws matters as much as the hit points: a hit that is ignored must not shift the
// random sequence for what comes after it.
TEST_F(HeroineControllerTest, DamageOutsidePlayIsIgnoredWithoutADraw) {
  Start();
  player->ChangeState(State::Stop);
  const uint32_t draws = Draws();
  EXPECT_EQ(player->OnDamage(100, {}, false, nullptr, true), 0);
  EXPECT_EQ(player->CurrentHp(), player->MaxHp());
  EXPECT_EQ(Draws(), draws);
}

TEST_F(HeroineControllerTest, EveryHitDrawsAvoidanceOnceAndDefenceApplies) {
  Start();
  const uint32_t draws = Draws();
  // Her defence takes 10 off the hit. The single avoidance draw happens even though the hit lands.
  EXPECT_EQ(player->OnDamage(100, {}, false, nullptr, true), 90);
  EXPECT_EQ(Draws(), draws + 1);
  EXPECT_EQ(player->CurrentHp(), player->MaxHp() - 90);
  EXPECT_EQ(player->TotalDamage(), 90);
}

TEST_F(HeroineControllerTest, ABulletTalentReducesAnEnemyBulletsHit) {
  Start({TalentType::ReductionBullet01});
  auto* shot = engine::World::Get().CreateGameObject("EnemyShot");
  // The tag is what makes this attacker a bullet. It does 85, while an enemy's body does the usual
  // 90 with the same talent.
  shot->set_tag("EnemyBullet");
  EXPECT_EQ(player->OnDamage(100, {}, false, shot, true), 85);
  FakeEnemy* body = stage.AddEnemy({0, 0, 3});
  EXPECT_EQ(player->OnDamage(100, {}, false, body->gameObject(), true), 90);
}

// The skill and the talent give one life each, and the two add up. Both fatal hits bring her back
// with a quarter of her hit points, by integer division; the third finds no life left, so she
// stays at 0 and the count of rebirths stays at 2.
TEST_F(HeroineControllerTest, ExtraLivesFromSkillAndTalentEachRestoreAQuarter) {
  Start({TalentType::ExtraLife01});
  player->GetSkill(SkillType::ExtraLife);
  const int quarter = player->MaxHp() / 4;
  for (int life = 0; life < 2; ++life) {
    player->OnDamage(100000, {}, false, nullptr, true);
    EXPECT_EQ(player->CurrentHp(), quarter) << life;
  }
  player->OnDamage(100000, {}, false, nullptr, true);
  EXPECT_EQ(player->CurrentHp(), 0);
  EXPECT_EQ(player->RebirthNum(), 2);
}

TEST_F(HeroineControllerTest, AFireHitBurnsFiveTicksEvenWhenDefenceStopsTheHit) {
  Start();
  const ElementType fire[] = {ElementType::Fire};
  // A hit of 10 is wholly absorbed by the defence of 10, yet the fire still takes hold.
  EXPECT_EQ(player->OnDamage(10, fire, false, nullptr, true), 0);
  EXPECT_TRUE(player->IsBurning());
  RunFrames(75);
  // Five ticks of 6 make the 30 points. 75 frames are 2.5 seconds, longer than the burn lasts.
  EXPECT_EQ(player->MaxHp() - player->CurrentHp(), 30);
  EXPECT_FALSE(player->IsBurning());
}

// Renewing extends the end of the burn but leaves the tick timer running. Restarting that timer at
// 0.3 seconds would push the first tick beyond the 0.43 seconds at which it is checked.
TEST_F(HeroineControllerTest, RenewingABurnKeepsItsTick) {
  Start();
  const ElementType fire[] = {ElementType::Fire};
  player->OnDamage(10, fire, false, nullptr, true);
  RunFrames(9);  // 0.3 s
  player->OnDamage(10, fire, false, nullptr, true);
  RunFrames(4);  // 0.43 s: the first tick came on time
  EXPECT_EQ(player->MaxHp() - player->CurrentHp(), 6);
  RunFrames(70);  // the renewed burn lasts to 2.3 s
  // Still 30 and not more: ticks every 0.4 seconds fall at 0.4, 0.8, 1.2, 1.6 and 2.0, and the
  // sixth at 2.4 would come after the end at 2.3.
  EXPECT_EQ(player->MaxHp() - player->CurrentHp(), 30);
}

TEST_F(HeroineControllerTest, HealsClampAndTheHealSkillCounts) {
  Start();
  player->OnDamage(510, {}, false, nullptr, true);  // 500 lost
  player->OnHeal(100);
  EXPECT_EQ(player->CurrentHp(), player->MaxHp() - 400);
  player->GetSkill(SkillType::HPHeal);  // 30 percent of 800
  // The skill gives back 240, so the 400 missing points become 160.
  EXPECT_EQ(player->CurrentHp(), player->MaxHp() - 160);
  player->OnHeal(100000);
  EXPECT_EQ(player->CurrentHp(), player->MaxHp());
  // Of the three heals only the one from the skill is counted; the two direct OnHeal calls are
  // not.
  EXPECT_EQ(player->HealNum(), 1);
  EXPECT_EQ(player->GetedSkillList().back(), SkillType::HPHeal);
}

TEST_F(HeroineControllerTest, ReflectionHitsTheEnemyThatStruck) {
  Start();
  player->GetSkill(SkillType::Reflection);
  FakeEnemy* enemy = stage.AddEnemy({0, 0, 2});
  EXPECT_EQ(player->OnDamage(110, {}, false, enemy->gameObject(), true), 100);
  ASSERT_EQ(enemy->hits.size(), 1u);
  // Half of the 100 she actually lost is returned, not half of the 110 that was dealt.
  EXPECT_EQ(enemy->hits[0].damage, 50);
  EXPECT_EQ(enemy->hits.back().attacker, player->gameObject());
  player->OnDamage(110, {}, false, nullptr, true);  // a floor: nobody to hit back
  EXPECT_EQ(enemy->hits.size(), 1u);
}

// The first call passes data with nothing but a time in it and must leave her clock at 0. The
// second, with the chapter and the rest filled in, has to restore everything at once.
TEST_F(HeroineControllerTest, ASuspendedRunComesBackWithItsCountersAndDress) {
  Start();
  SaveStagePauseData data;
  data.Time = 12.5f;
  player->ApplyPauseData(data);  // not marked as paused: nothing changes
  EXPECT_EQ(player->ClearTime(), 0);
  data.Chapter = 1;
  // Types and levels are parallel lists: the level at an index belongs to the skill at the same
  // index, so MultiShot comes back at level 2.
  data.SkillTypes = {SkillType::BulletIce, SkillType::MultiShot};
  data.SkillLevels = {1, 2};
  data.Exp = 120;
  data.Hp = 321;
  data.Damage = 40;
  data.HealNum = 2;
  data.SkillResetNum = 0;
  data.ModelHair = 3;
  data.ModelTop = 2;
  data.ModelBottom = 3;
  data.ModelGun = 1;
  player->ApplyPauseData(data);
  EXPECT_FLOAT_EQ(player->ClearTime(), 12.5f);
  EXPECT_EQ(player->TotalDamage(), 40);
  EXPECT_EQ(player->HealNum(), 2);
  EXPECT_EQ(player->SkillResetNum, 0);
  EXPECT_EQ(player->CurrentHp(), 321);
  EXPECT_EQ(player->Exp(), 120);
  EXPECT_EQ(player->GetSkillLevel(SkillType::MultiShot), 2);
  EXPECT_EQ(player->GetPartsId(PlayerModelController::ModelParts::Hair), 3);
  // Counts the largest group of parts with the same number. Hair and bottom are both 3 while top
  // is 2 and gun is 1, so the result is 2.
  EXPECT_EQ(player->SameDressTypeNum(), 2);
  const std::vector<SkillType> list = player->GetedSkillList();
  ASSERT_GE(list.size(), 2u);
  // The two heals in HealNum come back as two heal entries at the end of the list, behind the
  // restored skills.
  EXPECT_EQ(list[list.size() - 1], SkillType::HPHeal);
  EXPECT_EQ(list[list.size() - 2], SkillType::HPHeal);
}

TEST_F(HeroineControllerTest, InvincibilityHasEvenChancesEveryTenSeconds) {
  Start();
  HeroineTables t;
  auto params = t.Params({}, {SkillType::Invincible});
  auto without = t.Params();
  std::vector<InvincibleController::State> changes;
  // Both controllers report into the same list, so a change made by the one without the skill
  // would spoil the final comparison too.
  InvincibleController idle(without.get(), [&](InvincibleController::State s) { changes.push_back(s); });
  const uint32_t draws = Draws();
  // 600 steps of 0.1 are 60 seconds, time for six draws if the skill were owned.
  for (int i = 0; i < 600; ++i) idle.OnUpdate(0.1f);
  EXPECT_EQ(Draws(), draws);  // without the skill nothing is drawn
  InvincibleController inv(params.get(), [&](InvincibleController::State s) { changes.push_back(s); });
  inv.RANDOM_RATE = 100;  // every draw turns it on
  // 99 steps reach only 9.9 seconds, so the first draw is not due yet.
  for (int i = 0; i < 99; ++i) inv.OnUpdate(0.1f);
  EXPECT_EQ(inv.GetState(), InvincibleController::State::Disable);
  inv.OnUpdate(0.1f);
  // The second step gives room for rounding, as a hundred additions of 0.1f need not reach exactly
  // 10.
  inv.OnUpdate(0.1f);
  EXPECT_EQ(inv.GetState(), InvincibleController::State::Enable);
  for (int i = 0; i < 25; ++i) inv.OnUpdate(0.1f);  // the skill's two seconds
  EXPECT_EQ(inv.GetState(), InvincibleController::State::Disable);
  // One change on and one off: the callback reports changes only, not the state at every update.
  EXPECT_EQ(changes, (std::vector<InvincibleController::State>{InvincibleController::State::Enable,
                                                               InvincibleController::State::Disable}));
}

}  // namespace
}  // namespace pomra::testing
