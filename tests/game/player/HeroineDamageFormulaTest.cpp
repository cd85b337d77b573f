// The numbers of the damage the heroine takes and of the heals her hits
// bring: defence with the reduction talents, the attack stance, reflection
// and the heal on hit and kill.

#include <gtest/gtest.h>

#include <vector>

#include "game/player/PlayerController.h"
#include "game/player/PlayerDamageFormula.h"
#include "tests/game/player/HeroineTables.h"

namespace pomra::testing {
namespace {

using Kind = PlayerDamageFormula::AttackerKind;
using T = TalentType;

// Each expected number is the damage less the defence sum, where a talent counts only against its
// own attacker kind. For the copies case that is 10 base + 5 + 5 + 10 = 30, so 100 becomes 70. In
// the last case 10 + 10 = 20 exceeds the hit of 15, and the result stops at 0 instead of going
// negative.
TEST(HeroineDefence, ReductionTalentsFollowTheAttackerKind) {
  const struct Case {
    const char* name;
    Kind kind;
    std::vector<T> talents;
    int damage, expected;
  } cases[] = {
      {"enemy bullet, one bullet talent of 5: 100 - 15", Kind::EnemyBullet, {T::ReductionBullet01}, 100, 85},
      {"a bullet talent does not shield from bodies", Kind::Enemy, {T::ReductionBullet01}, 100, 90},
      {"floors and the devil get plain defence", Kind::None, {T::ReductionBullet01, T::ReductionPhysics01}, 100, 90},
      {"copies count, both physical talents",
       Kind::Enemy,
       {T::ReductionPhysics01, T::ReductionPhysics01, T::ReductionPhysics02},
       100,
       70},
      {"defence above the hit leaves 0", Kind::Enemy, {T::ReductionPhysics02}, 15, 0},
  };
  for (const Case& c : cases) {
    HeroineTables t;
    // Retuned rows keep the expected numbers independent of the shipped talent values.
    t.SetTalentValue(T::ReductionBullet01, 5);
    t.SetTalentValue(T::ReductionPhysics01, 5);
    t.SetTalentValue(T::ReductionPhysics02, 10);
    auto params = t.Params(c.talents);
    // Every expected value assumes a base defence of 10 from the shipped tables, so a changed
    // table stops the test here. It also shows that owned talents stay out of GetDefence() and are
    // added only by Defence().
    ASSERT_EQ(params->GetDefence(), 10);
    EXPECT_EQ(PlayerDamageFormula::AfterDefence(c.damage, PlayerDamageFormula::Defence(*params, c.kind)), c.expected)
        << c.name;
  }
}

// The reduction needs both a level above 0 and the attacking stance; otherwise the damage passes
// unchanged. Fractions are dropped, not rounded: 33 * 0.7 = 23.1 gives 23, and 1 * 0.7 gives 0.
TEST(HeroineDefence, StanceAndReflectionAreDecimalFactors) {
  const struct {
    int damage, level;
    float value;
    bool attacking;
    int expected;
  } stance[] = {
      {100, 1, 0.7f, true, 70}, {100, 1, 0.7f, false, 100}, {100, 0, 0.7f, true, 100},
      {0, 1, 0.7f, true, 0},    {33, 1, 0.7f, true, 23},    {1, 1, 0.7f, true, 0},
  };
  for (const auto& c : stance)
    EXPECT_EQ(PlayerDamageFormula::StanceDamage(c.damage, c.level, c.value, c.attacking), c.expected)
        << c.damage << " lv" << c.level << (c.attacking ? " attacking" : " moving");
  // 85 * 0.5 = 42.5, and the half is dropped.
  EXPECT_EQ(PlayerDamageFormula::ReflectDamage(85, 0.5f), 42);
  EXPECT_EQ(PlayerDamageFormula::ReflectDamage(100, 0.3f), 30);
}

// The cap bounds only the heal on hit, at 4 per level. The kill part is added on top of it: in the
// last case 4 from the hit plus 2 levels * 2% of 800 = 32 gives 36.
TEST(HeroineHealOnHit, GrowsAsHitPointsFallAndIsCapped) {
  const struct Case {
    const char* name;
    int attackLevel;
    float attackValue;
    int killLevel;
    float killValue;
    int hp, maxHp, dealt;
    bool killed;
    int expected;
  } cases[] = {
      {"full hit points heal nothing", 1, 50, 0, 0, 800, 800, 100, false, 0},
      {"no hit points, 100 dealt, value 50: capped at 4", 1, 50, 0, 0, 0, 800, 100, false, 4},
      {"the cap is per level", 2, 50, 0, 0, 0, 800, 100, false, 8},
      {"half hit points: 100 / 80", 1, 80, 0, 0, 400, 800, 100, false, 1},
      {"a value of 0 divides by 1", 1, 0, 0, 0, 600, 800, 1, false, 0},
      {"a kill pays its percent of the maximum", 0, 0, 1, 2, 800, 800, 100, true, 16},
      {"kill per level, and nothing without the kill", 0, 0, 3, 2, 800, 800, 100, false, 0},
      {"both together", 1, 50, 2, 2, 0, 800, 100, true, 36},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerDamageFormula::HealOnHit(c.attackLevel, c.attackValue, c.killLevel, c.killValue, c.hp, c.maxHp,
                                             c.dealt, c.killed, PlayerController::MAX_HEAL_VALUE),
              c.expected)
        << c.name;
}

}  // namespace
}  // namespace pomra::testing
