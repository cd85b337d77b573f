// Skill levels and the three draws: pools, unlocks, exhaustion, weights and
// reproducibility from the lottery's own seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "game/player/PlayerSkillParams.h"
#include "tests/game/player/PlayerTables.h"

namespace pomra {
namespace {

using testing::PlayerTables;
using testing::SkillRow;

// Checks the skill levels and the three offers drawn from them: the level-up, the angel and the
// devil. Each test writes a few skill rows, seeds a PlayerSkillParams through SetRandParam and
// compares the offers with what the rows and levels allow. A draw only proposes skills; levels
// change through AddLevel alone, so repeated draws see the same pool. Most tables are small enough
// that the expected offers hold whatever numbers the generator yields.
bool Contains(const std::vector<SkillType>& v, SkillType s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// The last two arguments of a row are the chapter and area that unlock it. BounceWall at 1-2 is
// closed in 1-1, but open in 2-1, since a later chapter outranks the area. Shield at 0-5 is closed
// in 0-0 for the same reason it is open in 1-1.
TEST(PlayerSkillParamsTest, LevelUpDrawUnlocksByChapterAndArea) {
  PlayerTables t({SkillRow(SkillType::HPHeal, 30, 0, 1), SkillRow(SkillType::BounceWall, 0, 10, 1, 1, 2),
                  SkillRow(SkillType::DefenceUp, 10, 10, 5, 0, 0), SkillRow(SkillType::Shield, 0, 10, 1, 0, 5)});
  struct Case {
    int chapter, area;
    bool bounceOffered;
  };
  // At most three weighted rows are unlocked in any case and three offers are drawn, so every
  // unlocked skill has to appear and the seed does not affect the result.
  for (const Case& c : {Case{1, 1, false}, Case{1, 2, true}, Case{2, 1, true}, Case{0, 0, false}}) {
    PlayerSkillParams skills(&t.tables.skill);
    skills.SetRandParam(5, 0);
    auto offers = skills.LotteryNext(3, c.chapter, c.area);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(Contains(offers, SkillType::BounceWall), c.bounceOffered) << c.chapter << "-" << c.area;
    EXPECT_TRUE(Contains(offers, SkillType::DefenceUp)) << "chapter 0 is offered everywhere";
    EXPECT_EQ(Contains(offers, SkillType::Shield), c.chapter > 0) << "chapter 0 unlocks every area of later chapters";
  }
}

TEST(PlayerSkillParamsTest, ExhaustedPoolsGiveHeals) {
  PlayerTables t({SkillRow(SkillType::HPHeal, 30, 0, 1), SkillRow(SkillType::DefenceUp, 10, 10, 1),
                  SkillRow(SkillType::AttackBoostBig, 20, 10, 1), SkillRow(SkillType::AttackSpeedBoost, 10, 10, 1),
                  SkillRow(SkillType::CriticalBig, 50, 10, 1), SkillRow(SkillType::HpBoost, 10, 10, 1)});
  PlayerSkillParams skills(&t.tables.skill);
  skills.SetRandParam(11, 0);
  // These rows have a maximum level of 1, so a single level takes each of them out of the pools.
  skills.AddLevel(SkillType::AttackBoostBig, 1);
  skills.AddLevel(SkillType::AttackSpeedBoost, 1);
  skills.AddLevel(SkillType::CriticalBig, 1);
  // Only DefenceUp and HpBoost remain below their maximum.
  auto next = skills.LotteryNext(3, 1, 1);
  EXPECT_EQ(std::count(next.begin(), next.end(), SkillType::HPHeal), 1);
  EXPECT_TRUE(Contains(next, SkillType::DefenceUp) && Contains(next, SkillType::HpBoost));

  // DefenceUp is still below its maximum but missing here, because the angel draws from a narrower
  // pool than the level-up. The first place is the fixed heal; the last is a heal because HpBoost
  // was the only candidate left.
  auto angel = skills.LotteryAngel(3);
  EXPECT_EQ(angel, (std::vector<SkillType>{SkillType::HPHeal, SkillType::HpBoost, SkillType::HPHeal}));
  auto devil = skills.LotteryDevil(2);
  EXPECT_EQ(devil, (std::vector<SkillType>{SkillType::HpBoost, SkillType::HPHeal}))
      << "skills without a row are never offered";
  skills.AddLevel(SkillType::HpBoost, 1);
  EXPECT_EQ(skills.LotteryDevil(1), std::vector<SkillType>{SkillType::HPHeal});
}

TEST(PlayerSkillParamsTest, AngelOffersAHealThenDistinctSkills) {
  PlayerTables t({SkillRow(SkillType::HPHeal, 30, 0, 1), SkillRow(SkillType::AttackBoostBig, 20, 10, 3),
                  SkillRow(SkillType::AttackSpeedBoost, 10, 10, 3), SkillRow(SkillType::CriticalBig, 50, 10, 3),
                  SkillRow(SkillType::HpBoost, 10, 10, 3)});
  // Repeated over 39 seeds, because a single one could give two different skills by chance even if
  // repeats were possible.
  for (uint64_t seed = 1; seed < 40; ++seed) {
    PlayerSkillParams skills(&t.tables.skill);
    skills.SetRandParam(seed, 0);
    auto three = skills.LotteryAngel(3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], SkillType::HPHeal);
    EXPECT_NE(three[1], three[2]);
    EXPECT_NE(three[1], SkillType::HPHeal);
    auto two = skills.LotteryAngel(2);  // the roulette
    EXPECT_EQ(two[0], SkillType::HPHeal);
    EXPECT_NE(two[1], SkillType::HPHeal);
  }
}

// The third argument of a row is its weight. AttackBoostBig has 20 of 20 + 10 + 10, so half the
// first offers, while the heal with weight 0 does not take part. With 4000 draws the standard
// deviation is about 0.008, well inside the tolerance of 0.03, and the fixed seed makes the run
// repeatable.
TEST(PlayerSkillParamsTest, WeightsDecideTheFirstOffer) {
  PlayerTables t({SkillRow(SkillType::HPHeal, 30, 0, 1), SkillRow(SkillType::AttackBoostBig, 20, 20, 3),
                  SkillRow(SkillType::AttackBoostSmall, 10, 10, 3), SkillRow(SkillType::DefenceUp, 10, 10, 3)});
  PlayerSkillParams skills(&t.tables.skill);
  skills.SetRandParam(3, 0);
  int heavy = 0;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) heavy += skills.LotteryNext(1, 1, 1)[0] == SkillType::AttackBoostBig;
  EXPECT_NEAR(static_cast<double>(heavy) / draws, 0.5, 0.03);
}

TEST(PlayerSkillParamsTest, SameSeedAndCounterRepeatTheOffers) {
  PlayerTables t({SkillRow(SkillType::HPHeal, 30, 0, 1), SkillRow(SkillType::AttackBoostBig, 20, 6, 3),
                  SkillRow(SkillType::AttackBoostSmall, 10, 12, 5), SkillRow(SkillType::DefenceUp, 10, 10, 5),
                  SkillRow(SkillType::CriticalBig, 50, 6, 3), SkillRow(SkillType::HpBoost, 10, 12, 5)});
  PlayerSkillParams first(&t.tables.skill);
  first.SetRandParam(1234, 0);
  first.LotteryNext(3, 1, 1);
  // Read between the two draws, so it marks where the second one begins. The resumed object also
  // has no levels, so its pool matches and the seed with this counter is all it needs.
  const uint32_t counter = first.GetRandomCount();
  auto expected = first.LotteryNext(3, 1, 1);

  PlayerSkillParams resumed(&t.tables.skill);
  EXPECT_EQ(resumed.GetRandomCount(), 0u) << "no generator before the first seed";
  resumed.SetRandParam(1234, counter);
  EXPECT_EQ(resumed.LotteryNext(3, 1, 1), expected);
}

TEST(PlayerSkillParamsTest, LevelsAndWarnings) {
  PlayerTables t({SkillRow(SkillType::HPHeal, 30, 10, 1), SkillRow(SkillType::PlusBack, 0, 10, 2)});
  PlayerSkillParams skills(&t.tables.skill);
  engine::LogCapture log;
  skills.AddLevel(SkillType::None, 1);
  EXPECT_TRUE(log.Contains("スキルが無い type = None"));
  EXPECT_EQ(skills.GetLevel(SkillType::None), 0);
  skills.AddLevel(SkillType::PlusBack, 2);
  skills.AddLevel(SkillType::HPHeal, 1);
  // The list has one entry per level, and it is ordered by skill and not by acquisition: HPHeal
  // was taken last but comes first.
  EXPECT_EQ(skills.GetedSkillList(),
            (std::vector<SkillType>{SkillType::HPHeal, SkillType::PlusBack, SkillType::PlusBack}));
  PlayerSkillParams unseeded(&t.tables.skill);
  // Without SetRandParam the draw logs a warning and still returns an offer, so a caller that
  // forgets the seed gets a result that no saved seed can repeat.
  EXPECT_EQ(unseeded.LotteryNext(1, 1, 1).size(), 1u) << "the draw still works";
  EXPECT_TRUE(log.Contains("スキル用乱数未初期化"));
}

}  // namespace
}  // namespace pomra
