// The heroine's statistics: every worked example, talents that count once or
// per copy, experience thresholds and the draw order of the lotteries.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/frame/PomraRandom.h"
#include "game/player/PlayerParams.h"
#include "tests/game/player/PlayerTables.h"

namespace pomra {
namespace {

using testing::ComboRow;
using testing::PlayerTables;
using testing::SkillRow;
using testing::TalentRow;

// Checks the heroine's statistics by building a small set of tables as text rows, constructing a
// PlayerParams on them and comparing what its getters return after a few calls. Single-formula
// cases sit in one table of examples run by a shared loop. The later tests cover what depends on
// the order of calls: experience, hit point limits, element and combo bookkeeping, random draws
// and the pause snapshot. Every example or test builds its own tables and PlayerParams, so apart
// from the global random generator, which its test resets, nothing carries over.
struct Example {
  const char* name;
  std::vector<std::string> skills;
  std::vector<std::string> talents;
  // Copies of each talent, entered in the user data before the PlayerParams exists, so that values
  // fixed at its start already include them.
  std::vector<std::pair<TalentType, int>> owned;
  // Levels gained one entry after the other through AddSkillLevel once the PlayerParams exists,
  // the same path a skill taken during play uses.
  std::vector<std::pair<SkillType, int>> levels;
  // May be null. It runs last before the measurement, so it sees talents and skill levels already
  // in place.
  std::function<void(PlayerParams&)> prepare;
  // Returns double so that integer getters such as GetMaxHp and fractional ones such as
  // GetMoveSpeed fit in one table.
  std::function<double(PlayerParams&)> measure;
  double expected;
};

TEST(PlayerParamsTest, WorkedExamples) {
  // Percentages add up on the default attack instead of multiplying each other. The boosts of 20
  // and 2 x 10 make 40 % of 200, so 280, and the critical adds 20 % of 200, giving 320, where a
  // chained product would give 336. Adrenaline uses the share of hit points missing: (800 - 200) /
  // 800 = 0.75, so 200 + 150 = 350. DefenceUp is a flat amount: 10 + 2 x 5 + 2 x 10 = 40. The heal
  // skill gives 30 % of 800 = 240, then 20 % of that 240 as bonus, 288 in all.
  const std::vector<Example> examples = {
      {"no talents, no skills: max HP", {}, {}, {}, {}, nullptr, [](PlayerParams& p) { return p.GetMaxHp(); }, 800},
      {"no talents, no skills: attack", {}, {}, {}, {}, nullptr, [](PlayerParams& p) { return p.GetAttack(false); },
       200},
      {"no talents, no skills: defence", {}, {}, {}, {}, nullptr, [](PlayerParams& p) { return p.GetDefence(); }, 10},
      {"HpBoost 10 at level 1 on 800 is 880, not 879",
       {SkillRow(SkillType::HpBoost, 10)},
       {},
       {},
       {{SkillType::HpBoost, 1}},
       nullptr,
       [](PlayerParams& p) { return p.GetMaxHp(); },
       880},
      {"HpBoost gained at 500 of 800 keeps the gap",
       {SkillRow(SkillType::HpBoost, 10)},
       {},
       {},
       {},
       [](PlayerParams& p) {
         // The order matters here: the wound has to exist before the boost. The maximum then rises
         // from 800 to 880 and the current value rises by the same 80, from 500 to 580, so she
         // still lacks 300.
         p.SetCurrentHp(500);
         p.AddSkillLevel(SkillType::HpBoost, 1);
       },
       [](PlayerParams& p) { return p.GetCurrentHp(); },
       580},
      {"attack boosts on the default attack, critical 20 %",
       {SkillRow(SkillType::AttackBoostBig, 20), SkillRow(SkillType::AttackBoostSmall, 10)},
       {},
       {},
       {{SkillType::AttackBoostBig, 1}, {SkillType::AttackBoostSmall, 2}},
       nullptr,
       [](PlayerParams& p) { return p.GetAttack(true); },
       320},
      {"Adrenaline at full HP adds nothing",
       {SkillRow(SkillType::Adrenaline, 0)},
       {},
       {},
       {{SkillType::Adrenaline, 1}},
       nullptr,
       [](PlayerParams& p) { return p.GetAttack(false); },
       200},
      {"Adrenaline at 200 of 800 adds 0.75 of the default attack",
       {SkillRow(SkillType::Adrenaline, 0)},
       {},
       {},
       {{SkillType::Adrenaline, 1}},
       [](PlayerParams& p) { p.SetCurrentHp(200); },
       [](PlayerParams& p) { return p.GetAttack(false); },
       350},
      {"CriticalBig 50 turns 10 % into 15 %",
       {SkillRow(SkillType::CriticalBig, 50)},
       {},
       {},
       {{SkillType::CriticalBig, 1}},
       nullptr,
       [](PlayerParams& p) { return p.GetCriticalRate(); },
       15},
      {"CriticalUp01 twice replaces the critical bonus once",
       {},
       {TalentRow(TalentType::CriticalUp01, 50)},
       {{TalentType::CriticalUp01, 2}},
       {},
       nullptr,
       [](PlayerParams& p) { return p.GetAttack(true) - p.GetAttack(false); },
       100},
      {"SpeedUp01 applies once", {}, {TalentRow(TalentType::SpeedUp01, 10)}, {{TalentType::SpeedUp01, 3}}, {},
       nullptr, [](PlayerParams& p) { return p.GetMoveSpeed(); }, 2.75},
      {"ExpBonus01 applies once",
       {},
       {TalentRow(TalentType::ExpBonus01, 10)},
       {{TalentType::ExpBonus01, 2}},
       {},
       [](PlayerParams& p) { p.AddExp(100); },
       [](PlayerParams& p) { return p.GetExp(); },
       110},
      {"AttackSpeed01 scales with the count",
       {SkillRow(SkillType::AttackSpeedBoost, 10)},
       {TalentRow(TalentType::AttackSpeed01, 10)},
       {{TalentType::AttackSpeed01, 2}},
       {{SkillType::AttackSpeedBoost, 1}},
       nullptr,
       [](PlayerParams& p) { return p.GetBulletDuration(); },
       0.36},
      {"HP talents scale with the count",
       {},
       {TalentRow(TalentType::Hp01, 50), TalentRow(TalentType::Hp02, 100)},
       {{TalentType::Hp01, 2}, {TalentType::Hp02, 1}},
       {},
       nullptr,
       [](PlayerParams& p) { return p.GetMaxHp() * 10000 + p.GetCurrentHp(); },
       1000 * 10000 + 1000},
      {"attack talents scale with the count",
       {},
       {TalentRow(TalentType::Attack01, 10), TalentRow(TalentType::Attack03, 5)},
       {{TalentType::Attack01, 3}, {TalentType::Attack03, 2}},
       {},
       nullptr,
       [](PlayerParams& p) { return p.GetDefaultAttack(); },
       240},
      {"defence talents and DefenceUp",
       {SkillRow(SkillType::DefenceUp, 10)},
       {TalentRow(TalentType::Defence01, 5)},
       {{TalentType::Defence01, 2}},
       {{SkillType::DefenceUp, 2}},
       nullptr,
       [](PlayerParams& p) { return p.GetDefence(); },
       40},
      {"heal bonus: StrongHeart and Heal01",
       {SkillRow(SkillType::StrongHeart, 20)},
       {TalentRow(TalentType::Heal01, 10)},
       {{TalentType::Heal01, 1}},
       {{SkillType::StrongHeart, 1}},
       nullptr,
       [](PlayerParams& p) { return p.GetHealBonus(100); },
       30},
      {"the heal skill restores its share of the maximum and the bonus",
       {SkillRow(SkillType::HPHeal, 30), SkillRow(SkillType::StrongHeart, 20)},
       {},
       {},
       {{SkillType::StrongHeart, 1}},
       nullptr,
       [](PlayerParams& p) { return p.GetSkillHealHp(); },
       288},
      {"start dash below 10 s",
       {},
       {TalentRow(TalentType::StartDush01, 20)},
       {{TalentType::StartDush01, 1}},
       {},
       [](PlayerParams& p) { p.UpdateStageTime(9.99f); },
       [](PlayerParams& p) { return p.GetAttack(false); },
       240},
      {"start dash stops at exactly 10 s",
       {},
       {TalentRow(TalentType::StartDush01, 20)},
       {{TalentType::StartDush01, 1}},
       {},
       [](PlayerParams& p) { p.UpdateStageTime(10.0f); },
       [](PlayerParams& p) { return p.GetAttack(false); },
       200},
  };
  for (const auto& e : examples) {
    PlayerTables t(e.skills, e.talents);
    // Has to come before the constructor below. The HP talent example expects the current hit
    // points, not just the maximum, to start at 800 + 2 x 50 + 100 = 1000.
    for (auto [type, count] : e.owned) t.Own(type, count);
    PlayerParams p(t.tables, t.user);
    for (auto [type, level] : e.levels) p.AddSkillLevel(type, level);
    if (e.prepare) e.prepare(p);
    // The tolerance absorbs the rounding of values such as 0.36, which binary floating point
    // cannot hold exactly, yet still catches an integer result that is off by one.
    EXPECT_NEAR(e.measure(p), e.expected, 1e-5) << e.name;
  }
}

// The cases imply levels starting at totals of 0, 40, 100 and 200. With 150 she is level 3, 150 -
// 100 = 50 into it, and the level spans 200 - 100 = 100. Reaching a threshold exactly already
// counts, as 40 gives level 2. At the last level the progress keeps growing, 250 - 200 = 50, while
// the need is reported as 0, so code that divides by it must handle that.
TEST(PlayerParamsTest, ExperienceThresholds) {
  struct Case {
    int exp;
    int level, current, need;
  };
  for (const Case& c : {Case{0, 1, 0, 40}, Case{39, 1, 39, 40}, Case{40, 2, 0, 60}, Case{150, 3, 50, 100},
                        Case{250, 4, 50, 0}}) {
    PlayerTables t;
    PlayerParams p(t.tables, t.user);
    p.AddExp(c.exp);
    // The total is already raised by AddExp, as the ExpBonus01 example shows. ApplyExp comes
    // before the level is read.
    p.ApplyExp();
    EXPECT_EQ(p.GetLevel(), c.level) << c.exp;
    EXPECT_EQ(p.CurrentExpDiff(), c.current) << c.exp;
    EXPECT_EQ(p.NeedNextExpDiff(), c.need) << c.exp;
  }
  // With an empty list as the fourth table there is no threshold to pass: the level stays 1, the
  // whole 70 counts as progress and the need is 0, as at the last level.
  PlayerTables empty({}, {}, {}, "[]");
  PlayerParams p(empty.tables, empty.user);
  p.AddExp(70);
  p.ApplyExp();
  EXPECT_EQ(p.GetLevel(), 1);
  EXPECT_EQ(p.CurrentExpDiff(), 70);
  EXPECT_EQ(p.NeedNextExpDiff(), 0);
}

// Subtracting stops at 0 and adding stops at the maximum, but SetCurrentHp applies no upper limit,
// so its caller answers for the value.
TEST(PlayerParamsTest, HitPointClamps) {
  PlayerTables t;
  PlayerParams p(t.tables, t.user);
  p.SubCurrentHp(1000);
  EXPECT_EQ(p.GetCurrentHp(), 0);
  p.AddCurrentHp(5000);
  EXPECT_EQ(p.GetCurrentHp(), 800);
  p.SetCurrentHp(5000);  // a resumed run's hit points stand as saved
  EXPECT_EQ(p.GetCurrentHp(), 5000);
}

// The result has a fixed four slots, filled from the front as elements are first gained and padded
// with None. The second BulletIce level neither takes another slot nor moves Ice behind Fire.
TEST(PlayerParamsTest, BulletElementsKeepFirstAcquisitionOrder) {
  PlayerTables t({SkillRow(SkillType::BulletIce, 0), SkillRow(SkillType::BulletFire, 0)});
  PlayerParams p(t.tables, t.user);
  using E = ElementType;
  EXPECT_EQ(p.GetBulletElemTypes(), (PlayerParams::BulletElems{E::None, E::None, E::None, E::None}));
  p.AddSkillLevel(SkillType::BulletIce, 1);
  p.AddSkillLevel(SkillType::BulletFire, 1);
  p.AddSkillLevel(SkillType::BulletIce, 1);
  EXPECT_EQ(p.GetBulletElemTypes(), (PlayerParams::BulletElems{E::Ice, E::Fire, E::None, E::None}));
}

// A combo is active once each skill in its list has at least one level. A combo type without a row
// is inactive, unlike a row whose list is empty.
TEST(PlayerParamsTest, CombosNeedEveryMember) {
  PlayerTables t({SkillRow(SkillType::CircleFire, 0), SkillRow(SkillType::CircleIce, 0)}, {},
                 {ComboRow(ComboType::CircleCombo, 2, {SkillType::CircleFire, SkillType::CircleIce}),
                  ComboRow(ComboType::ShieldCombo, 1, {})});
  PlayerParams p(t.tables, t.user);
  EXPECT_FALSE(p.IsComboActive(ComboType::CircleCombo));
  EXPECT_TRUE(p.IsComboActive(ComboType::ShieldCombo)) << "an empty list counts as complete";
  EXPECT_FALSE(p.IsComboActive(ComboType::FireCombo)) << "no row";
  p.AddSkillLevel(SkillType::CircleFire, 1);
  EXPECT_FALSE(p.IsComboActive(ComboType::CircleCombo));
  p.AddSkillLevel(SkillType::CircleIce, 1);
  EXPECT_TRUE(p.IsComboActive(ComboType::CircleCombo));
}

// The number of draws is checked as strictly as the results, because one draw more or less shifts
// every later number taken from the shared generator and a run would no longer repeat from its
// seed and counter.
TEST(PlayerParamsTest, LotteriesDrawFromTheSharedGenerator) {
  PlayerTables t({SkillRow(SkillType::HeadShot, 10), SkillRow(SkillType::AvoidanceUp, 5)});
  PomraRandom::Initialize(7, 0);
  PlayerParams p(t.tables, t.user);
  auto count = [] { return PomraRandom::GetInstance()->Count(); };
  // Read after construction, so that only draws made by the lotteries below are counted.
  uint32_t before = count();
  EXPECT_FALSE(p.LotteryHeadShot(false)) << "no skill";
  EXPECT_EQ(count(), before) << "no skill, no draw";
  p.AddSkillLevel(SkillType::HeadShot, 1);
  // The skill is now owned, so the boss floor is the sole reason for the refusal, and it has to be
  // tested before the generator is touched.
  EXPECT_FALSE(p.LotteryHeadShot(true));
  EXPECT_EQ(count(), before) << "a boss floor draws nothing";
  // The outcome is left unchecked because it depends on the number drawn; only the count matters
  // here.
  p.LotteryHeadShot(false);
  EXPECT_EQ(count(), before + 1);
  p.LotteryAvoid();
  EXPECT_EQ(count(), before + 2) << "avoidance always draws, even at 0 %";
  // The generator is global and would otherwise reach later tests still seeded. The checks above
  // are all EXPECT, which do not leave the function, so this line is reached even when one fails.
  PomraRandom::ResetGlobal();
}

// Skills without a level keep their entry with level 0, so positions are fixed and do not depend
// on what she owns: SubThunder is at index 3 although SubAir at index 2 was never taken.
TEST(PlayerParamsTest, CircleAndDroneMapsKeepTheirOrder) {
  PlayerTables t({SkillRow(SkillType::SubThunder, 0.3f), SkillRow(SkillType::CircleIce, 0)});
  PlayerParams p(t.tables, t.user);
  p.AddSkillLevel(SkillType::SubThunder, 1);
  p.AddSkillLevel(SkillType::CircleIce, 1);
  const auto& pets = p.GetPetSkillLevelDic();
  EXPECT_EQ(pets[2].first, SkillType::SubAir) << "air before thunder";
  EXPECT_EQ(pets[3], std::make_pair(SkillType::SubThunder, 1));
  const auto& circles = p.GetCircleSkillLevelDic();
  EXPECT_EQ(circles[0], std::make_pair(SkillType::CircleFire, 0));
  EXPECT_EQ(circles[1], std::make_pair(SkillType::CircleIce, 1));
}

// The levels are gained as Air, then Fire, but saved as Fire, then Air, so the test tells a
// rebuilt element order from a remembered one.
TEST(PlayerParamsTest, SnapshotRoundTrip) {
  PlayerTables t({SkillRow(SkillType::HpBoost, 10), SkillRow(SkillType::BulletAir, 0),
                  SkillRow(SkillType::BulletFire, 0)});
  PlayerParams played(t.tables, t.user);
  played.AddSkillLevel(SkillType::BulletAir, 1);
  played.AddSkillLevel(SkillType::HpBoost, 2);
  played.AddSkillLevel(SkillType::BulletFire, 1);
  played.AddExp(150);
  played.ApplyExp();
  // Set after the HpBoost levels, since each of those would raise it. The same holds on resuming:
  // restoring 321 before the two levels are replayed would end at 321 + 160 = 481.
  played.SetCurrentHp(321);
  played.SetRandParam(99, 40);
  StagePauseSource source;
  played.FillPauseSource(source);
  SaveStagePauseData saved;
  saved.Chapter = 1;
  for (SkillType s : {SkillType::HpBoost, SkillType::BulletFire, SkillType::BulletAir}) {
    saved.SkillTypes.push_back(s);
    saved.SkillLevels.push_back(source.skillLevel(s));
  }
  saved.Exp = source.exp;
  saved.Hp = source.hp;
  EXPECT_EQ(source.playerRandomCount, 40u);

  PlayerParams resumed(t.tables, t.user);
  resumed.ApplyPauseData(saved);
  EXPECT_EQ(resumed.GetSkillLevel(SkillType::HpBoost), 2);
  // Two levels of 10 % on 800 give 800 + 160 = 960.
  EXPECT_EQ(resumed.GetMaxHp(), 960);
  EXPECT_EQ(resumed.GetCurrentHp(), 321);
  EXPECT_EQ(resumed.GetLevel(), 3);
  EXPECT_EQ(resumed.GetExp(), 150);
  // The saved order (ascending by skill) rebuilds the element order.
  EXPECT_EQ(resumed.GetBulletElemTypes()[0], ElementType::Fire);
  EXPECT_EQ(resumed.GetBulletElemTypes()[1], ElementType::Air);

  SaveStagePauseData none;
  PlayerParams fresh(t.tables, t.user);
  fresh.ApplyPauseData(none);
  EXPECT_EQ(fresh.GetCurrentHp(), 800) << "no snapshot, nothing applied";
}

}  // namespace
}  // namespace pomra
