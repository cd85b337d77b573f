// Skill values the formulas cannot use are refused, naming file, row and member.

#include <gtest/gtest.h>

#include "game/player/PlayerSkillCheck.h"
#include "tests/game/player/PlayerTables.h"

namespace pomra {
namespace {

using testing::SkillRow;

TEST(PlayerSkillCheckTest, UnusableValuesAreNamed) {
  struct Case {
    SkillType skill;
    float value;
    int maxLevel;
    bool refused;
  };
  const Case cases[] = {
      {SkillType::AttackSpeedBoost, 12, 4, false},
      {SkillType::AttackSpeedBoost, 25, 4, true},  // the cycle reaches 0 at the top level
      {SkillType::SlowBullet, 0.85f, 3, false},
      {SkillType::SlowBullet, 0, 3, true},  // arcs divide by the rate
      {SkillType::MultiShot, 20, 2, false},
      {SkillType::MultiShot, 100, 2, true},
      {SkillType::HealOnAttack, 0, 2, false},  // 0 stands for 1
      {SkillType::SubFire, -0.3f, 1, true},
      {SkillType::Reflection, -1, 1, false},  // not a rule of this check
  };
  for (const Case& c : cases) {
    MasterSkill skills;
    std::vector<std::string> errors;
    ASSERT_TRUE(skills.LoadFromText(
        "{\"rows\": [" + SkillRow(SkillType::HPHeal, 30) + ", " + SkillRow(c.skill, c.value, 10, c.maxLevel) + "]}",
        "MasterSkill.json", errors));
    auto problems = CheckSkillValues(skills);
    ASSERT_EQ(problems.size(), c.refused ? 1u : 0u) << static_cast<int>(c.skill) << " " << c.value;
    if (c.refused) {
      EXPECT_EQ(problems[0].rfind("MasterSkill.json: rows[1].value: ", 0), 0u) << problems[0];
    }
  }
}

}  // namespace
}  // namespace pomra
