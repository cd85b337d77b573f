/*
 * Tests the remaining master tables, the dictionary base they share a key-value form with, and the
 * CSV reader. Rows come from JSON text: a good load is checked by lookup, a bad one by the error
 * text, which must lead to the table, row and member at fault. Tables differ in how they treat a
 * repeated key, so that rule is checked for each kind. Values derived from a row, such as
 * unescaped text and skill lists, are computed once and then returned by reference. The CSV tests
 * work on small files that the fixture deletes afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/data/CSVWrapper.h"
#include "game/data/MasterCombo.h"
#include "game/data/MasterPlayerMotionPreset.h"
#include "game/data/MasterPlayerParams.h"
#include "game/data/MasterSkill.h"
#include "game/data/MasterTalent.h"
#include "game/data/TableBase.h"
#include "tests/game/data/TableText.h"

namespace pomra {
namespace {

TEST(TableBaseTest, BuildsTheDictionaryOnceAndIgnoresLaterChanges) {
  MasterPlayerParams::NeedExpTable table;
  table.list = {{1, 0}, {2, 40}};
  // The first GetTable() call builds the dictionary and fixes its contents. Key 3, added to the
  // list afterwards, is therefore not found.
  EXPECT_EQ(table.GetTable().at(2), 40);
  table.list.push_back({3, 100});
  EXPECT_EQ(table.GetTable().count(3), 0u);
}

TEST(TableBaseTest, RepeatedKeyFailsAndKeepsNoDictionary) {
  MasterPlayerParams::NeedExpTable table;
  table.list = {{1, 0}, {2, 40}, {2, 50}};
  engine::LogCapture log;
  EXPECT_TRUE(table.GetTable().empty());
  // The index is that of the repeated entry, counted from 0, and not of the first one.
  EXPECT_TRUE(log.Contains("list[2].Key: duplicate key 2"));
  table.list.pop_back();
  EXPECT_EQ(table.GetTable().size(), 2u);  // nothing was cached by the failed call
}

TEST(TableBaseTest, PairFromStdPair) {
  // A pair with a const first member is the element type of the standard maps, so map entries can
  // be converted directly.
  KeyAndValue<int, int> kv(std::pair<const int, int>(3, 7));
  EXPECT_EQ(kv.Key, 3);
  EXPECT_EQ(kv.Value, 7);
}

TEST(MasterPlayerParamsTest, AbsentFieldsKeepTheDefaults) {
  MasterPlayerParams p;
  // Only two members are given. The other expectations read defaults of the record, which loading
  // must not overwrite with zeros.
  LoadRows(p, R"({"DefaultAttack": 250, "NeedExp": {"list": [{"Key": 1, "Value": 0}, {"Key": 2, "Value": 30}]}})");
  EXPECT_EQ(p.DefaultAttack, 250);
  EXPECT_EQ(p.DefaultMaxHp, 800);
  EXPECT_FLOAT_EQ(p.DefaultBulletDurationSec, 0.5f);
  EXPECT_FLOAT_EQ(p.OutlineColor.a, 1.0f);
  EXPECT_EQ(p.NeedExp.GetList().size(), 2u);
}

TEST(MasterPlayerParamsTest, RepeatedLevelStopsTheLoad) {
  MasterPlayerParams p;
  // The nested list is checked during loading, so a bad level table shows up as a load error and
  // not at the first lookup. The path runs through the single record, rows[0], to the entry.
  auto errors = LoadErrors(p, R"({"NeedExp": {"list": [{"Key": 1, "Value": 0}, {"Key": 1, "Value": 30}]}})", "pp.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "pp.json: rows[0].NeedExp.list[1].Key: duplicate key 1");
}

TEST(MasterPlayerParamsTest, NeedsExactlyOneRecord) {
  MasterPlayerParams p;
  // This table holds one record and not a list of rows, so even two empty objects are refused.
  auto errors = LoadErrors(p, "{}, {}", "pp.json");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("exactly one"), std::string::npos);
}

TEST(MasterSkillTest, LookupAndMissingKey) {
  MasterSkill skills;
  LoadRows(skills, R"({"skillType": 1, "name": "a", "value": 20}, {"skillType": 7, "name": "b"})");
  ASSERT_NE(skills.Get(SkillType::HpBoost), nullptr);
  EXPECT_EQ(skills.Get(SkillType::HpBoost)->name, "b");
  // The second row gives neither weight nor maximum level, so these are the defaults 10 and 1.
  EXPECT_EQ(skills.Get(SkillType::HpBoost)->lotteryWeight, 10);
  EXPECT_EQ(skills.Get(SkillType::HpBoost)->maxLevel, 1);
  engine::LogCapture log;
  EXPECT_EQ(skills.Get(SkillType::Shield), nullptr);
  // Asking for a skill that is not there is an ordinary question: it gives null and writes nothing
  // to the log.
  EXPECT_TRUE(log.lines().empty());
}

TEST(MasterSkillTest, DuplicateKeyNamesTableRowAndKey) {
  MasterSkill skills;
  auto errors =
      LoadErrors(skills, R"({"skillType": 1}, {"skillType": 2}, {"skillType": 1})", "assets/Master/MasterSkill.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "assets/Master/MasterSkill.json: rows[2].skillType: duplicate key 1 (AttackBoostBig), first in rows[0]");
  // A failed load keeps no rows at all, not even the valid ones before the duplicate.
  EXPECT_TRUE(skills.List.empty());
  EXPECT_EQ(skills.Get(SkillType::AttackBoostBig), nullptr);
}

TEST(MasterSkillTest, UnknownMemberAndWrongTypeAreErrorsWithThePath) {
  MasterSkill skills;
  auto errors = LoadErrors(skills, R"({"skillType": 1}, {"skillType": 2, "maxLevel": "x"})", "s.json");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("s.json: rows[1].maxLevel"), std::string::npos) << errors[0];
  // Unknown members are refused in master data, so a misspelt name cannot silently leave a default
  // in place. Save data follows the opposite rule.
  errors = LoadErrors(skills, R"({"skillType": 1, "colour": 3})", "s.json");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("s.json: rows[0]: unknown member 'colour'"), std::string::npos) << errors[0];
}

TEST(MasterSkillTest, BodyPartsIdByPart) {
  MasterSkill skills;
  LoadRows(skills, R"({"skillType": 1, "bodyId": 5, "hairId": 6, "topId": 7, "bottomId": 8})");
  const auto* s = skills.Get(SkillType::AttackBoostBig);
  // A local scoped enum converts to no other type implicitly, so GetBodyPartsId() has to be a
  // template that accepts it. Parts without an id in the row, here Gun and Max, give 0.
  enum class ModelParts { Body, Hair, Top, Bottom, Gun, Max };
  EXPECT_EQ(s->GetBodyPartsId(ModelParts::Body), 5);
  EXPECT_EQ(s->GetBodyPartsId(ModelParts::Hair), 6);
  EXPECT_EQ(s->GetBodyPartsId(ModelParts::Top), 7);
  EXPECT_EQ(s->GetBodyPartsId(ModelParts::Bottom), 8);
  EXPECT_EQ(s->GetBodyPartsId(ModelParts::Gun), 0);
  EXPECT_EQ(s->GetBodyPartsId(ModelParts::Max), 0);
}

TEST(EscapedTextTest, BackslashNBecomesALineBreakAndIsCached) {
  MasterSkill skills;
  // After JSON parsing, the first text holds a backslash and an n as two characters. The second
  // holds a backslash followed by a space, which must stay as it is.
  LoadRows(skills, R"({"skillType": 1, "text": "A\\nB"}, {"skillType": 2, "text": "plain \\ text"})");
  const auto* a = skills.Get(SkillType::AttackBoostBig);
  EXPECT_EQ(a->GetEscapedText(), "A\nB");
  // Compares addresses, so both calls must return the same stored string.
  EXPECT_EQ(&a->GetEscapedText(), &a->GetEscapedText());
  EXPECT_EQ(skills.Get(SkillType::AttackBoostSmall)->GetEscapedText(), "plain \\ text");
}

TEST(MasterComboTest, SkillListSkipsEmptySlotsInSlotOrder) {
  MasterCombo combos;
  // The second combo fills slots 1, 3 and 5; the list closes the gaps and keeps the slot order.
  LoadRows(combos, R"({"comboType": 0, "skillType1": 9},
                      {"comboType": 1, "skillType1": 13, "skillType3": 15, "skillType5": 16})");
  EXPECT_EQ(combos.Get(ComboType::AddShotCombo)->GetSkillList(), std::vector<SkillType>{SkillType::PlusForward});
  const auto* e = combos.Get(ComboType::ElementShotCombo);
  EXPECT_EQ(e->GetSkillList(),
            (std::vector<SkillType>{SkillType::BulletFire, SkillType::BulletThunder, SkillType::BulletAir}));
  EXPECT_EQ(&e->GetSkillList(), &e->GetSkillList());
}

TEST(MasterComboTest, LaterRowOfTheSameComboWins) {
  MasterCombo combos;
  // Both rows stay in List, while the lookup finds the later one. The skill and talent tables
  // treat the same situation as an error.
  LoadRows(combos, R"({"comboType": 5, "name": "first"}, {"comboType": 5, "name": "second"})");
  EXPECT_EQ(combos.List.size(), 2u);
  EXPECT_EQ(combos.Get(ComboType::FireCombo)->name, "second");
  EXPECT_EQ(combos.Get(ComboType::IceCombo), nullptr);
}

TEST(MasterComboTest, MulValueIsExactDecimalTruncatedTowardZero) {
  struct Case {
    float value;
    int origin;
    int expected;
  };
  // The factor counts as the decimal it was written as. The float nearest to 1.15 lies slightly
  // below it, so multiplying the stored value exactly by 100 and truncating would give 114 instead
  // of 115. The same holds for 0.57.
  const Case cases[] = {
      {1.15f, 100, 115},                       // single precision would give 114
      {1.5f, -7, -10},                         // toward zero, not down
      {0.57f, 100, 57},     {1.3f, 333, 432},  // 432.9
      {1.0f, 12345, 12345}, {2.0f, 0, 0},
  };
  for (const auto& c : cases) {
    MasterComboEntity e;
    e.value = c.value;
    EXPECT_EQ(e.MulValue(c.origin), c.expected) << c.origin << " x " << c.value;
  }
}

TEST(MasterTalentTest, DuplicateKeyStopsTheLoad) {
  MasterTalent talents;
  // The message gives the number from the row and the name of the enum member, so the entry can be
  // found from either side.
  auto errors = LoadErrors(talents, R"({"talentType": 1}, {"talentType": 1})", "t.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "t.json: rows[1].talentType: duplicate key 1 (Hp01), first in rows[0]");
}

TEST(MasterPlayerMotionPresetTest, LookupByNameAndDuplicate) {
  MasterPlayerMotionPreset presets;
  LoadRows(presets, R"({"name": "Idle01", "bodyMotion": 1, "facialPreset": "Normal"})");
  ASSERT_NE(presets.Get("Idle01"), nullptr);
  EXPECT_EQ(presets.Get("Idle01")->facialPreset, "Normal");
  EXPECT_EQ(presets.Get("Idle99"), nullptr);
  auto errors = LoadErrors(presets, R"({"name": "A"}, {"name": "A"})", "m.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "m.json: rows[1].name: duplicate key \"A\", first in rows[0]");
}

class CSVWrapperTest : public ::testing::Test {
 protected:
  // The path depends on the test's name and the run's seed, so a second call in the same test
  // would overwrite the first file.
  std::string Write(const std::string& contents) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("pomra_csv_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv"))
                           .string();
    // The temporary stream closes at the end of this statement, so the contents are on disk before
    // the reader opens the path.
    std::ofstream(path) << contents;
    _paths.push_back(path);
    return path;
  }
  void TearDown() override {
    for (auto& p : _paths) std::remove(p.c_str());
  }
  std::vector<std::string> _paths;
};

TEST_F(CSVWrapperTest, EmptyFileHasNoRows) {
  CSVWrapper csv(Write(""));
  EXPECT_EQ(csv.RowCount(), 0);
  EXPECT_THROW(csv.GetRow(0), std::out_of_range);
}

TEST_F(CSVWrapperTest, SplitsAtEveryCommaKeepingEmptyFields) {
  // A comma at the end of a line yields one more empty field, so the header has three. The final
  // line break does not start a third row, and the header counts as row 0.
  CSVWrapper csv(Write("id,name,\n1,,x\n"));
  EXPECT_EQ(csv.Name().substr(0, 10), "pomra_csv_");
  ASSERT_EQ(csv.RowCount(), 2);
  EXPECT_EQ(csv.GetFieldNames(), (std::vector<std::string>{"id", "name", ""}));
  EXPECT_EQ(csv.GetRow(1), (std::vector<std::string>{"1", "", "x"}));
  EXPECT_THROW(csv.GetRow(2), std::out_of_range);
  EXPECT_THROW(csv.GetRow(-1), std::out_of_range);
}

TEST_F(CSVWrapperTest, MissingFileReadsNothing) {
  CSVWrapper csv("/nonexistent/folder/table.csv");
  // The name comes from the path alone, without folder and extension, so it is there even if the
  // file is not. A failed open gives zero rows and no exception.
  EXPECT_EQ(csv.Name(), "table");
  EXPECT_EQ(csv.RowCount(), 0);
}

}  // namespace
}  // namespace pomra
