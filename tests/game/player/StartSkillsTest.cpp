// The testers' start skills (--skills): what is read, and every refusal
// naming the item at fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/MasterSkill.h"
#include "game/player/StartSkills.h"

namespace pomra {
namespace {

// The rows' name texts differ from the enumerator names the cases write, so a parser matching on
// the row's name would fail here. PlusForward is the one skill with two levels, which the level
// cases below rely on.
MasterSkill Table() {
  MasterSkill t;
  std::vector<std::string> errors;
  const bool ok = t.LoadFromText(
      R"({"rows": [{"skillType": 0, "name": "HP", "maxLevel": 1},
                   {"skillType": 9, "name": "Forward", "maxLevel": 2},
                   {"skillType": 27, "name": "Circle", "maxLevel": 1}]})",
      "MasterSkill.json", errors);
  // The function returns a value, so the fatal ASSERT form cannot be used; on a failed load the
  // table is still returned and the cases fail in turn.
  EXPECT_TRUE(ok) << (errors.empty() ? "" : errors.front());
  return t;
}

struct ReadCase {
  const char* text;
  // Expected items in the order written, compared position by position.
  std::vector<std::pair<SkillType, int>> skills;
};

// A missing level counts as 1, spaces round names and levels are dropped, and a repeated skill
// stays two entries instead of being merged into one of level 2.
TEST(StartSkills, ReadsNamesAndLevels) {
  const MasterSkill table = Table();
  const ReadCase cases[] = {
      {"PlusForward:2", {{SkillType::PlusForward, 2}}},
      {"CircleFire", {{SkillType::CircleFire, 1}}},
      {" PlusForward : 1 , CircleFire:1", {{SkillType::PlusForward, 1}, {SkillType::CircleFire, 1}}},
      {"PlusForward:1,PlusForward:1", {{SkillType::PlusForward, 1}, {SkillType::PlusForward, 1}}},
      {"HPHeal:3", {{SkillType::HPHeal, 3}}},  // heals, not levels: as often as asked
  };
  for (const ReadCase& c : cases) {
    std::string error;
    const auto got = ParseStartSkills(c.text, table, error);
    // Must be fatal, since the next lines dereference the optional; the size check below likewise
    // guards the indexing of both lists.
    ASSERT_TRUE(got.has_value()) << c.text << ": " << error;
    ASSERT_EQ(got->size(), c.skills.size()) << c.text;
    for (size_t i = 0; i < got->size(); ++i) {
      EXPECT_EQ((*got)[i].type, c.skills[i].first) << c.text;
      EXPECT_EQ((*got)[i].level, c.skills[i].second) << c.text;
    }
  }
}

struct RefusedCase {
  const char* text;
  const char* error;
};

// The level limit holds for the sum over the whole text: 2 and then 1 for PlusForward is refused
// as 3, though each item alone would pass. A malformed level quotes the whole item, the other
// refusals just the name.
TEST(StartSkills, RefusesWhatTheTablesCannotGive) {
  const MasterSkill table = Table();
  const RefusedCase cases[] = {
      {"Bogus:1", "--skills: no skill named 'Bogus' (names as in MasterSkill, e.g. PlusForward)"},
      {"PlusSide:1", "--skills: 'PlusSide' has no row in MasterSkill"},
      {"PlusForward:3", "--skills: 'PlusForward' goes up to level 2, asked 3"},
      {"PlusForward:2,PlusForward:1", "--skills: 'PlusForward' goes up to level 2, asked 3"},
      {"PlusForward:0", "--skills: 'PlusForward:0': the level must be a whole number from 1"},
      {"PlusForward:1x", "--skills: 'PlusForward:1x': the level must be a whole number from 1"},
      {"PlusForward:", "--skills: 'PlusForward:': the level must be a whole number from 1"},
      {"PlusForward,,CircleFire", "--skills: an empty item (write Name:level, separated by commas)"},
      {"", "--skills: an empty item (write Name:level, separated by commas)"},
      {"None:1", "--skills: no skill named 'None' (names as in MasterSkill, e.g. PlusForward)"},
  };
  for (const RefusedCase& c : cases) {
    // Fresh for each case, so the exact comparison below cannot match a message left by the one
    // before.
    std::string error;
    EXPECT_FALSE(ParseStartSkills(c.text, table, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace pomra
