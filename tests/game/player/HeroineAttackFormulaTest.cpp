// The numbers of the heroine's attack: the damage of a volley with talents,
// combos and the multi-shot reduction; the volley schedule of one attack
// cycle; the bullets a volley is made of.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/player/PlayerAttackFormula.h"
#include "tests/game/player/HeroineTables.h"

namespace pomra::testing {
namespace {

using Emitter = PlayerAttackFormula::Emitter;
using Dir = Bullet::Direction;
using S = SkillType;
using T = TalentType;

// The plain attack is 200, and the bonuses are summed on that base before the multi-shot reduction
// is taken. In the last row the critical adds 40 and the fire combo 100, giving 340, and 20
// percent less is 272. Multiplying the bonuses would give 360 and then 288, so that row tells the
// two apart.
TEST(HeroineVolleyDamage, WorkedExamplesAndTheirNeighbours) {
  const struct Case {
    const char* name;
    std::vector<T> talents;
    // Naming a skill twice raises its level, as the row with two multi-shots does; its reduction
    // stays at 30 percent.
    std::vector<S> skills;
    bool critical;
    int expected;
  } cases[] = {
      {"no skills: the attack itself", {}, {}, false, 200},
      {"critical adds its 20 percent", {}, {}, true, 240},
      {"multi-shot 20 and forward 10: minus 30 percent", {}, {S::MultiShot, S::PlusForward}, false, 140},
      {"the reduction does not grow with the levels", {}, {S::MultiShot, S::MultiShot, S::PlusForward}, false, 140},
      {"multi-shot alone", {}, {S::MultiShot}, false, 160},
      {"fire bullets with the fire combo at 1.5: plus 100", {}, {S::BulletFire, S::CircleFire, S::SubFire}, false, 300},
      {"fire bullets without the combo", {}, {S::BulletFire}, false, 200},
      {"element talent on an element bullet", {T::DamageUpElement01}, {S::BulletIce}, false, 230},
      {"element talent counts once however many copies",
       {T::DamageUpElement01, T::DamageUpElement01},
       {S::BulletIce},
       false,
       230},
      {"element talent without element bullets", {T::DamageUpElement01}, {}, false, 200},
      {"element-shot combo at 1.2 on all four elements",
       {},
       {S::BulletFire, S::BulletIce, S::BulletThunder, S::BulletAir},
       false,
       240},
      {"critical, fire combo and multi-shot together",
       {},
       {S::BulletFire, S::CircleFire, S::SubFire, S::MultiShot},
       true,
       272},
  };
  for (const Case& c : cases) {
    HeroineTables t;
    // The expected numbers rest on these values: 20 + 10 percent off 200 is 140, and 15 percent on
    // top is 230.
    t.SetSkillValue(S::MultiShot, 20);
    t.SetSkillValue(S::PlusForward, 10);
    t.SetComboValue(ComboType::FireCombo, 1.5f);
    t.SetComboValue(ComboType::ElementShotCombo, 1.2f);
    t.SetTalentValue(T::DamageUpElement01, 15);
    auto params = t.Params(c.talents, c.skills);
    EXPECT_EQ(PlayerAttackFormula::VolleyDamage(*params, c.critical, params->GetBulletElemTypes()), c.expected)
        << c.name;
  }
}

// The percentage is cut to a whole number before it is subtracted. With 14.3 and 5.7 a float sum
// just under 20 would be cut to 19 and give 81 in place of 80, and 0.1 percent of 1000 must come
// out as a full 1.
TEST(HeroineVolleyDamage, ReductionIsExactInDecimals) {
  const struct {
    // Level 0 means the skill is not owned, and its value is then ignored even if it isn't zero.
    int a, multiLevel;
    float multiValue;
    int forwardLevel;
    float forwardValue;
    int expected;
  } cases[] = {
      {333, 1, 20, 1, 10, 234},                                  // 333 − trunc(99.9)
      {100, 1, 0.1f, 0, 0, 100},                                 // 0.1 % of 100 is 0.1: nothing
      {1000, 1, 0.1f, 0, 0, 999}, {100, 1, 14.3f, 1, 5.7f, 80},  // 20 percent exactly, whatever the floats hold
      {200, 0, 20, 0, 10, 200},                                  // skills not owned reduce nothing
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlayerAttackFormula::MultiShotReduction(c.a, c.multiLevel, c.multiValue, c.forwardLevel, c.forwardValue),
              c.expected)
        << c.a << " " << c.multiValue << " " << c.forwardValue;
}

// Cycle positions frame by frame and the volleys each frame fires.
TEST(HeroineMultiShot, VolleysFireOnceEachAtTheirShareOfTheCycle) {
  // Positions are fractions of one attack cycle in frame order, and each volley count belongs to
  // the position at the same index. A position lower than the one before starts a new cycle, in
  // which the volleys can fire again: after 0.9 come 0.05 with none and 0.3 with one.
  const struct Case {
    const char* name;
    int maxLevel, level;
    std::vector<float> positions;
    std::vector<int> volleys;
  } cases[] = {
      {"no skill: one volley at a fifth", 3, 0, {0.1f, 0.19f, 0.2f, 0.5f, 0.9f, 0.05f, 0.3f}, {0, 0, 1, 0, 0, 0, 1}},
      {"level 1 of 3: at 20 and 40 percent",
       3,
       1,
       {0.1f, 0.25f, 0.45f, 0.7f, 0.95f, 0.05f, 0.3f, 0.5f},
       {0, 1, 1, 0, 0, 0, 1, 1}},
      {"the top level reaches (M+1)/(M+2)", 3, 3, {0.25f, 0.45f, 0.65f, 0.85f, 0.99f}, {1, 1, 1, 1, 0}},
      {"a long frame fires both volleys it passed", 3, 1, {0.1f, 0.5f, 0.6f}, {0, 2, 0}},
      {"a level above the maximum adds nothing", 2, 5, {0.3f, 0.55f, 0.8f, 0.99f}, {1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<bool> store(static_cast<size_t>(c.maxLevel + 1), false);
    // Remembers which volleys of the cycle have fired, so it is kept across the positions of a
    // case and fresh for the next. A plain array is used because vector<bool> packs its bits and
    // cannot be viewed as a span of bool. It holds 8 flags, so maxLevel + 1 must not exceed 8.
    bool flags[8] = {};
    // Volleys sit at multiples of this step, and a level adds one more. With a maximum of 3 the
    // step is 0.2: level 0 fires at 0.2, level 1 also at 0.4, and level 3 goes up to 0.8. With a
    // maximum of 2 it is 0.25, and level 5 still gives just three volleys.
    const float step = 1.0f / static_cast<float>(c.maxLevel + 2);
    for (size_t i = 0; i < c.positions.size(); ++i) {
      const uint32_t fired =
          PlayerAttackFormula::MultiShotStep(c.positions[i], c.level, step, std::span<bool>(flags, store.size()));
      int n = 0;
      // Counts the set bits, one for each volley fired; b & (b - 1) clears the lowest one. For
      // binary 11 it goes 11, 10, 0, so n is 2.
      for (uint32_t b = fired; b; b &= b - 1) ++n;
      EXPECT_EQ(n, c.volleys[i]) << c.name << " at " << c.positions[i];
    }
  }
}

struct Shot {
  Emitter emitter;
  Dir direction;
  // Lets EXPECT_EQ compare whole vectors of shots.
  bool operator==(const Shot&) const = default;
};

// The order of the shots counts as well as their number, since vectors are compared element by
// element. The first forward level replaces the centre shot with a left and right pair, while the
// second returns to the centre with three. Side, diagonal and back shots are added after the
// forward one.
TEST(HeroineVolley, BulletsOfEachShotSkill) {
  const struct Case {
    const char* name;
    std::vector<S> skills;
    std::vector<Shot> shots;
  } cases[] = {
      {"no skills: one from her centre", {}, {{Emitter::Center, Dir::Forward}}},
      {"forward 1: two side by side",
       {S::PlusForward},
       {{Emitter::Left, Dir::Forward}, {Emitter::Right, Dir::Forward}}},
      {"forward 2: three from the centre",
       {S::PlusForward, S::PlusForward},
       {{Emitter::Center, Dir::Forward}, {Emitter::Center, Dir::Forward}, {Emitter::Center, Dir::Forward}}},
      {"side 1: left and right",
       {S::PlusSide},
       {{Emitter::Center, Dir::Forward}, {Emitter::Center, Dir::Left}, {Emitter::Center, Dir::Right}}},
      {"diagonal 1",
       {S::PlusDiagonal},
       {{Emitter::Center, Dir::Forward}, {Emitter::Center, Dir::ForwardLeft}, {Emitter::Center, Dir::ForwardRight}}},
      {"back 2: two overlapping",
       {S::PlusBack, S::PlusBack},
       {{Emitter::Center, Dir::Forward}, {Emitter::Center, Dir::Back}, {Emitter::Center, Dir::Back}}},
      {"side 2 repeats the pair",
       {S::PlusSide, S::PlusSide},
       {{Emitter::Center, Dir::Forward},
        {Emitter::Center, Dir::Left},
        {Emitter::Center, Dir::Right},
        {Emitter::Center, Dir::Left},
        {Emitter::Center, Dir::Right}}},
  };
  for (const Case& c : cases) {
    HeroineTables t;
    auto params = t.Params({}, c.skills);
    std::vector<Shot> shots;
    PlayerAttackFormula::ForEachShot(*params, [&](Emitter e, Dir d) { shots.push_back({e, d}); });
    EXPECT_EQ(shots, c.shots) << c.name;
  }
}

TEST(HeroineVolley, DiagonalsLeaveAboutThirtyFourDegreesOffForward) {
  for (Dir d : {Dir::ForwardLeft, Dir::ForwardRight}) {
    const engine::Vector3 v = Bullet::DirectionVector(d);
    // Forward is +z, so the angle is measured from z, and the absolute x lets one expectation
    // serve both sides. A vector with x to z as 2 to 3 gives the expected 33.69 degrees.
    const double degrees = std::atan2(std::abs(v.x), v.z) * 180.0 / 3.14159265358979;
    EXPECT_NEAR(degrees, 33.69, 0.01);
  }
}

}  // namespace
}  // namespace pomra::testing
