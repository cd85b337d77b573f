// The base's damage rules: refusals, flinch accounting, element effects and
// lasting states, knock-back, body contact and the death drops.

#include <array>

#include "tests/game/enemy/EnemyFixture.h"
#include "game/stage/MoneyObjectPool.h"

namespace pomra::testing {
namespace {

constexpr std::array<ElementType, 1> kFire = {ElementType::Fire};
constexpr std::array<ElementType, 1> kIce = {ElementType::Ice};
constexpr std::array<ElementType, 1> kAir = {ElementType::Air};

class EnemyDamageTest : public EnemyTest {};

// Covers three reasons for a hit to return 0: OnCreate was never called, OnCreate got no bar, and
// the enemy is already dead.
TEST_F(EnemyDamageTest, RefusesHitsBeforeCreationWithoutBarAndWhenDead) {
  MakePlayer({0, 0, -5});
  auto* go = engine::World::Get().CreateGameObject("Raw");
  auto* raw = go->AddComponent<EnemyBase>();
  EXPECT_EQ(raw->OnDamage(10, {}, false, nullptr, true), 0) << "not created";

  auto* barless = engine::World::Get().CreateGameObject("Barless")->AddComponent<EnemyBase>();
  barless->OnCreate(_player, nullptr);
  EXPECT_EQ(barless->OnDamage(10, {}, false, nullptr, true), 0) << "no bar";
  EXPECT_EQ(barless->CurrentHp(), barless->MAX_HP);

  EnemyBase* e = MakeBaseEnemy({0, 0, 0});
  // The enemy has 200 HP, yet the full 500 is returned and the HP goes to 200 - 500 = -300 without
  // stopping at 0. The later hit must leave that value alone.
  EXPECT_EQ(e->OnDamage(500, {}, false, nullptr, true), 500);
  EXPECT_EQ(e->GetState(), EnemyBase::State::Die);
  EXPECT_EQ(e->OnDamage(10, {}, false, nullptr, true), 0) << "dead";
  EXPECT_EQ(e->CurrentHp(), -300);
}

// MakeBaseEnemy sets the threshold to 30 by default. Three tens reach it exactly and two stop at
// 20. In the third case only the last hit asks for a state change, so 10 is counted, and in the
// fourth 250 is over the threshold but also over the 200 HP.
TEST_F(EnemyDamageTest, FlinchesWhenAccumulatedDamageReachesTheThreshold) {
  MakePlayer({0, 0, -5});
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> hits;  // damage, asks for a state change
    bool flinched;
  } cases[] = {
      {"three tens", {{10, true}, {10, true}, {10, true}}, true},
      {"two tens", {{10, true}, {10, true}}, false},
      {"burns and chains never count", {{10, false}, {10, false}, {10, false}, {10, true}}, false},
      {"a killing hit never flinches", {{250, true}}, false},
  };
  for (const Case& c : cases) {
    // A new enemy for each case, so that no damage counted in an earlier case carries over.
    EnemyBase* e = MakeBaseEnemy({0, 0, 0});
    for (auto [damage, change] : c.hits) e->OnDamage(damage, {}, false, nullptr, change);
    EXPECT_EQ(e->IsDamage(), c.flinched) << c.name;
  }
}

TEST_F(EnemyDamageTest, FlinchCounterRestartsAndTheStateTimerStandsStill) {
  MakePlayer({0, 0, -5});
  EnemyBase* e = MakeBaseEnemy({0, 0, 0});
  for (int i = 0; i < 3; ++i) e->OnDamage(10, {}, false, nullptr, true);
  ASSERT_TRUE(e->IsDamage());
  const float timer = e->StateTimer();
  Seconds(0.3f);
  // Compared exactly, without a tolerance, because the timer must not advance at all during the
  // flinch.
  EXPECT_EQ(e->StateTimer(), timer) << "a flinch holds the state";
  Seconds(0.2f);
  EXPECT_FALSE(e->IsDamage()) << "HIT_STOP_TIME is 0.4 s";
  // Two tens make 20 of 30. Had the counter not restarted after the first flinch, these hits would
  // set off another one.
  e->OnDamage(10, {}, false, nullptr, true);
  e->OnDamage(10, {}, false, nullptr, true);
  EXPECT_FALSE(e->IsDamage()) << "the counter starts again at 30";
}

// The combined effect needs all four elements and then replaces the single ones. The third case
// also lists four entries, but one is None, so the length of the list alone must not trigger it.
// An empty list plays the normal effect.
TEST_F(EnemyDamageTest, ElementHitsPlayTheirEffectsOrTheAllElementsOne) {
  MakePlayer({0, 0, -5});
  using E = ElementType;
  struct Case {
    std::vector<E> elems;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
  } cases[] = {
      {{E::Fire, E::Ice, E::Thunder, E::Air}, {"HitElement"}, {"HitFire", "HitIce", "HitNormal"}},
      {{E::Fire, E::Ice, E::Air}, {"HitFire", "HitIce", "HitWind"}, {"HitElement", "HitNormal"}},
      {{E::Fire, E::None, E::Ice, E::Air}, {"HitFire", "HitIce", "HitWind"}, {"HitElement"}},
      {{}, {"HitNormal"}, {"HitElement", "HitCritical"}},
  };
  for (const Case& c : cases) {
    EnemyBase* e = MakeBaseEnemy({0, 0, 0}, 1000);
    e->OnDamage(1, c.elems, false, nullptr, true);
    for (const char* n : c.shown) EXPECT_TRUE(Child(e, n) && Child(e, n)->activeSelf()) << n << c.elems.size();
    // The child must exist in both checks; otherwise a misspelt name would pass as hidden.
    for (const char* n : c.hidden) EXPECT_TRUE(Child(e, n) && !Child(e, n)->activeSelf()) << n << c.elems.size();
  }
}

// Both hits deal 0 damage themselves, so every HP lost comes from ticks of 6. The losses are
// measured as differences, which keeps the checks independent of the HP at the start.
TEST_F(EnemyDamageTest, BurnTicksEveryIntervalAndARefireRestartsOnlyItsLength) {
  MakePlayer({0, 0, -5});
  EnemyBase* e = MakeBaseEnemy({0, 0, 0}, 100000);
  e->MAX_HP = 1000;
  e->OnDamage(0, kFire, false, nullptr, false);
  const int start = e->CurrentHp();
  Seconds(2.1f);
  EXPECT_EQ(start - e->CurrentHp(), 5 * 6) << "ticks at 0.4, 0.8, 1.2, 1.6 and 2.0 s";
  EXPECT_EQ(e->ElementDic().Find(ElementType::Fire), nullptr) << "the burn is over";

  e->OnDamage(0, kFire, false, nullptr, false);
  const int before = e->CurrentHp();
  Seconds(0.9f);
  e->OnDamage(0, kFire, false, nullptr, false);  // renews the length; the tick runs on
  // About 1.25 s after the second burn began. A tick restarted by the renewal at 0.9 s would come
  // at 1.3 s, so only two ticks would have passed by now instead of three.
  Seconds(0.35f);
  EXPECT_EQ(before - e->CurrentHp(), 3 * 6) << "ticks at 0.4, 0.8 and 1.2 s, not 1.3";
  Seconds(2.0f);
  EXPECT_EQ(before - e->CurrentHp(), 7 * 6) << "the renewed burn lasts to 2.9 s: the last tick at 2.8";
}

// The hits do not ask for a state change and the flinch threshold is far out of reach, so a state
// timer that stands still can only come from the freeze. The resistance goes from 40 to 20 to 0,
// freezes the enemy, and is back at 40 afterwards.
TEST_F(EnemyDamageTest, IceResistanceFreezesOnceWornDownThenIsFullAgain) {
  MakePlayer({0, 0, -5});
  EnemyBase* e = MakeBaseEnemy({0, 0, 0}, 100000);
  e->MAX_HP = 1000;
  e->OnDamage(20, kIce, false, nullptr, false);
  float timer = e->StateTimer();
  Frames(3);
  EXPECT_GT(e->StateTimer(), timer) << "20 of 40 does not freeze";
  e->OnDamage(20, kIce, false, nullptr, false);
  timer = e->StateTimer();
  Seconds(0.2f);
  EXPECT_EQ(e->StateTimer(), timer) << "frozen: the state stands still";
  Seconds(0.15f);
  EXPECT_GT(e->StateTimer(), timer) << "thawed after 0.27 s";
  const ElementInfo* ice = e->ElementDic().Find(ElementType::Ice);
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(ice->ElementalHp, 40);
}

// The heroine stands at z = -2 and the enemy at 0, so away from her is +z. If the push of 24
// units/s lasted through all 5 frames of 1/30 s, the enemy would travel 4 units; the upper bound
// of 1 rules that out.
TEST_F(EnemyDamageTest, AirPushesAwayFromTheHeroineForOneStep) {
  struct Case {
    bool knockBack;
    float minMove;
  } cases[] = {{true, 0.3f}, {false, 0.0f}};
  for (const Case& c : cases) {
    // Each case gets an empty world, so the enemy of the previous one cannot touch this one. The
    // update manager is requested again after the reset, as the fixture does in its set-up.
    engine::Application::Reset();
    UpdateManager::Instance();
    MakePlayer({0, 0, -2});
    EnemyBase* e = MakeBaseEnemy({0, 0, 0}, 100000);
    e->IS_ENABLE_KNOCK_BACK = c.knockBack;
    Frames(1);
    e->OnDamage(1, kAir, false, nullptr, true);
    Frames(5);
    const float z = e->transform()->position().z;
    if (c.knockBack) {
      EXPECT_GT(z, c.minMove);
      EXPECT_LT(z, 1.0f) << "one step of 24 units/s, not a glide";
    } else {
      EXPECT_NEAR(z, 0.0f, 1e-4f);
    }
  }
}

TEST_F(EnemyDamageTest, BodyContactHurtsAtMostOncePerSecond) {
  MakePlayer({0, 0, 0});
  EnemyBase* e = MakeEnemy<EnemyBase>("EnemyCreep2", {0, 0, 0.2f});
  ASSERT_NE(e, nullptr);
  Seconds(1.0f);
  // The creep waits faded (no collider) at first: nothing until it moves.
  EXPECT_TRUE(_player->hits.empty());
  // The creep is removed so that it cannot add hits of its own while the soldier is measured.
  engine::World::Get().Destroy(e->gameObject());
  EnemyBase* solid = MakeEnemy<EnemyBase>("EnemySoldier", {0, 0, 0.3f});
  ASSERT_NE(solid, nullptr);
  Seconds(2.5f);
  int contacts = 0;
  // Adds 1 only when both the damage and the attacker match, so hits of a different strength are
  // left out. The next contact would be due at 3 s, after the 2.5 s simulated here.
  for (const auto& h : _player->hits) contacts += h.damage == solid->HIT_ATTACK && h.attacker == solid->gameObject();
  EXPECT_EQ(contacts, 3) << "at 0, 1 and 2 s";
}

TEST_F(EnemyDamageTest, DeathDropsTheCoinsOfItsTypeAndSpendsDrawsAccordingly) {
  MakePlayer({0, 0, -5});
  // The coin pool has to be in the world before an enemy dies, since the drops are made of its
  // objects.
  auto pool = engine::Template::Parse(
      R"({"name": "Coins", "components": [{"type": "MoneyObjectPool", "_baseTemplate": "Prefabs/Stage/MoneyObject"}]})",
      "coins");
  ASSERT_TRUE(pool && pool->Instantiate());
  struct Case {
    EnemyBase::MoneyType type;
    int minCoins, maxCoins;
  } cases[] = {{EnemyBase::MoneyType::None, 0, 0},
               {EnemyBase::MoneyType::Small, 2, 2},
               {EnemyBase::MoneyType::Normal, 4, 5},
               {EnemyBase::MoneyType::Large, 7, 9}};
  for (const Case& c : cases) {
    EnemyBase* e = MakeBaseEnemy({1, 0, 2}, 100000);
    e->MONEY_DROP_TYPE = c.type;
    const uint32_t draws = PomraRandom::GetInstance()->Count();
    // 1000 damage kills the 200 HP enemy in one hit. The coins are counted with no frame run in
    // between, so the drop has to happen inside this call.
    e->OnDamage(1000, {}, false, nullptr, false);
    const int coins = static_cast<int>(e->MoneyList().size());
    EXPECT_GE(coins, c.minCoins);
    EXPECT_LE(coins, c.maxCoins);
    // One draw for the count (none without coins), two per coin's place.
    const uint32_t expected = c.type == EnemyBase::MoneyType::None ? 0 : 1 + 2 * static_cast<uint32_t>(coins);
    // Four coins cost 1 + 2 * 4 = 9 draws. Small spends its count draw too, although it can only
    // give 2 coins: 1 + 2 * 2 = 5. The generator is shared, so a changed number of draws would
    // shift every later random result.
    EXPECT_EQ(PomraRandom::GetInstance()->Count() - draws, expected) << static_cast<int>(c.type);
    for (MoneyObject* coin : e->MoneyList()) {
      const engine::Vector3 p = coin->transform()->position();
      // The enemy died at x = 1, z = 2, and each coin may lie up to 0.5 from there on either axis.
      EXPECT_LE(std::abs(p.x - 1), 0.5f);
      EXPECT_LE(std::abs(p.z - 2), 0.5f);
    }
  }
}

}  // namespace
}  // namespace pomra::testing
