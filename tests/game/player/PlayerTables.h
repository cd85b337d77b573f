/*
 * Builds master tables from JSON text and loads them with the tables' own LoadFromText, so a case
 * runs on parsed rows and not on hand-filled structs. The row helpers each make one JSON object,
 * Join strings them into a list body, and the PlayerTables constructor wraps each list in a "rows"
 * object and loads player, skill, talent and combo in turn. Talents a user owns are separate from
 * the talent rows: Own adds them afterwards.
 */
#pragma once
// Small master tables of the tests' own: base values, the skills and talents
// a case names, and a user owning chosen talents.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/MasterTables.h"
#include "game/data/SaveUserData.h"

namespace pomra::testing {

inline std::string SkillRow(SkillType type, float value, int weight = 10, int maxLevel = 5, int chapter = 0,
                            int area = 0) {
  return "{\"skillType\": " + std::to_string(static_cast<int>(type)) + ", \"value\": " + std::to_string(value) +
         ", \"lotteryWeight\": " + std::to_string(weight) + ", \"maxLevel\": " + std::to_string(maxLevel) +
         ", \"chapterId\": " + std::to_string(chapter) + ", \"areaId\": " + std::to_string(area) + "}";
}

inline std::string TalentRow(TalentType type, int value) {
  return "{\"talentType\": " + std::to_string(static_cast<int>(type)) + ", \"value\": " + std::to_string(value) + "}";
}

inline std::string ComboRow(ComboType type, float value, const std::vector<SkillType>& skills) {
  std::string s = "{\"comboType\": " + std::to_string(static_cast<int>(type)) + ", \"value\": " + std::to_string(value);
  // The keys count from 1: two skills give skillType1 and skillType2, and an empty list adds no
  // skill key at all.
  for (size_t i = 0; i < skills.size(); ++i)
    s += ", \"skillType" + std::to_string(i + 1) + "\": " + std::to_string(static_cast<int>(skills[i]));
  return s + "}";
}

inline std::string Join(const std::vector<std::string>& rows) {
  std::string s;
  // The comma depends on what is already gathered, so one row gets none and two rows become "a,
  // b".
  for (const auto& r : rows) s += (s.empty() ? "" : ", ") + r;
  return s;
}

struct PlayerTables {
  MasterTables tables;
  SaveUserData user;

  // The defaults: 800 HP, attack 200, critical 10 % (+20 %), defence 10,
  // 0.5 s cycle, 2.5 units/s; levels 1..4 at 0, 40, 100, 200 experience.
  explicit PlayerTables(const std::vector<std::string>& skills = {}, const std::vector<std::string>& talents = {},
                        const std::vector<std::string>& combos = {},
                        const std::string& needExp =
                            "[{\"Key\": 1, \"Value\": 0}, {\"Key\": 2, \"Value\": 40}, {\"Key\": 3, \"Value\": 100}, "
                            "{\"Key\": 4, \"Value\": 200}]") {
    std::vector<std::string> errors;
    // EXPECT and not ASSERT, because ASSERT returns from the function and gtest does not allow
    // that in a constructor; after a failure the remaining tables are still loaded.
    EXPECT_TRUE(tables.playerParams.LoadFromText("{\"rows\": [{\"NeedExp\": {\"list\": " + needExp + "}}]}",
                                                 "player.json", errors))
        << (errors.empty() ? "" : errors.front());
    std::vector<std::string> skillRows = skills;
    // Without rows from the case, one filler row goes in, so the "rows" list is never empty; its
    // weight and maximum level are both 0.
    if (skillRows.empty()) skillRows.push_back(SkillRow(SkillType::HPHeal, 30, 0, 0));
    EXPECT_TRUE(tables.skill.LoadFromText("{\"rows\": [" + Join(skillRows) + "]}", "skill.json", errors))
        << (errors.empty() ? "" : errors.front());
    std::vector<std::string> talentRows = talents;
    if (talentRows.empty()) talentRows.push_back(TalentRow(TalentType::Start, 0));
    EXPECT_TRUE(tables.talent.LoadFromText("{\"rows\": [" + Join(talentRows) + "]}", "talent.json", errors))
        << (errors.empty() ? "" : errors.front());
    std::vector<std::string> comboRows = combos;
    if (comboRows.empty()) comboRows.push_back(ComboRow(ComboType::None, 1, {}));
    EXPECT_TRUE(tables.combo.LoadFromText("{\"rows\": [" + Join(comboRows) + "]}", "combo.json", errors))
        << (errors.empty() ? "" : errors.front());
  }

  void Own(TalentType type, int count) {
    for (int i = 0; i < count; ++i) {
      // The index is the list's size before the push, so numbering runs on over several calls:
      // from an empty user, two of one talent and then one of another give 0, 1, 2. Both lists
      // must grow together, as entry i of one belongs to entry i of the other.
      user.GetTalentIndexList.push_back(static_cast<int>(user.GetTalentIndexList.size()));
      user.GetTalentTypeList.push_back(type);
    }
  }
};

}  // namespace pomra::testing
