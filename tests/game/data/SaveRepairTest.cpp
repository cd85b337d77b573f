// A save damaged by a crash, an old version or a curious player: whatever can
// be read is kept, whatever no game state can have is mended, and the whole
// text is kept aside first.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "game/data/MasterStage.h"
#include "game/data/SaveDataRepair.h"
#include "game/data/SaveDataStore.h"
#include "tests/game/data/TableText.h"

namespace pomra {
namespace {

namespace fs = std::filesystem;

// Each test works on its own preferences folder, opened in SetUp before any save is stored and
// deleted in TearDown. The tests share the global Preferences object, so what isolates them is the
// folder it was last opened on.
class SaveRepairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time in separate
    // processes from deleting each other's files.
    _folder = fs::temp_directory_path() /
              ("pomra_repair_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(_folder);
    ASSERT_TRUE(engine::Preferences::Open(_folder.string()));
  }
  void TearDown() override { fs::remove_all(_folder); }
  engine::Preferences& prefs() { return engine::Preferences::Get(); }
  // This is the path of backup number 1, so it fits only when the folder held no earlier backup. A
  // test that damages several saves has to empty the folder between them.
  fs::path Backup() const { return _folder / "SaveKey.broken-1.json"; }
  fs::path _folder;
};

// The text holds exactly two faults: Gold is a string, and the second entry of OpenChapterList is
// a string. Everything around them is well formed and has to come through unchanged.
TEST_F(SaveRepairTest, OneUnreadableMemberKeepsTheRest) {
  const std::string text =
      R"({"User": {"Gold": "lots", "Bgm": false, "ReadStoryList": [3, 4], "OpenChapterList": [1, "x"]},)"
      R"( "StageClear": {"ChapterAreaDatas": [{"Chapter": 1, "Area": 2, "StageMax": 5, "Rank": 3}]}})";
  prefs().SetString(SaveDataStore::SAVE_KEY, text);
  engine::LogCapture log;
  SaveData data = SaveDataStore::Load(prefs());
  EXPECT_EQ(data.User.Gold, 0);
  EXPECT_FALSE(data.User.Bgm);
  EXPECT_EQ(data.User.ReadStoryList, (std::vector<int32_t>{3, 4}));
  EXPECT_TRUE(data.User.OpenChapterList.empty());  // the list as a whole takes its default
  EXPECT_TRUE(data.StageClear.IsClear(1, 2));
  // One line per member mended, one error naming the backup.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains("User.Gold: expected an integer"));
  // The warning points at the bad entry by its index, 1, although the whole list is given up
  // because of it.
  EXPECT_TRUE(log.Contains("User.OpenChapterList[1]"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(Backup().string()));
  EXPECT_EQ(engine::ReadFile(Backup().string()).value_or(""), text);
  // The mended document is what is stored now, and it reads back without a word.
  engine::LogCapture again;
  // This load reads what the first one stored. A second capture is used because the lines of the
  // first load would otherwise count against the expected zero.
  SaveData reread = SaveDataStore::Load(prefs());
  EXPECT_EQ(again.lines().size(), 0u);
  EXPECT_EQ(SaveDataStore::ToText(reread), SaveDataStore::ToText(data));
}

// The first two texts are valid JSON but not objects. In the third, 1e400 lies beyond the range of
// a double (about 1.8e308), so the whole text is refused instead of Gold alone taking its default.
TEST_F(SaveRepairTest, TextThatIsNoObjectStartsANewDocument) {
  for (const char* text : {"[1, 2]", "\"save\"", "{\"User\": {\"Gold\": 1e400}}", ""}) {
    // Emptying and reopening the folder for each text makes its backup number 1 again, which is
    // the path Backup() gives.
    fs::remove_all(_folder);
    ASSERT_TRUE(engine::Preferences::Open(_folder.string()));
    prefs().SetString(SaveDataStore::SAVE_KEY, text);
    engine::LogCapture log;
    SaveData data = SaveDataStore::Load(prefs());
    EXPECT_EQ(SaveDataStore::ToText(data), SaveDataStore::ToText(SaveData{})) << text;
    // The fallback "(none)" equals none of the texts, so a backup that was not written fails the
    // comparison.
    EXPECT_EQ(engine::ReadFile(Backup().string()).value_or("(none)"), text) << text;
    EXPECT_TRUE(log.Contains("started from a new save")) << text;
  }
}

TEST_F(SaveRepairTest, AFolderThatCannotBeWrittenIsNotSaidToHoldABackup) {
  prefs().SetString(SaveDataStore::SAVE_KEY, R"({"User": {"Gold": "lots"}})");
  // The order matters: the text is stored while the folder exists, so Load still finds it through
  // prefs(), but a backup can no longer be written there.
  fs::remove_all(_folder);
  engine::LogCapture log;
  SaveDataStore::Load(prefs());
  EXPECT_TRUE(log.Contains("could not be kept as")) << log.lines().back().text;
  EXPECT_FALSE(log.Contains("kept the whole text"));
}

TEST_F(SaveRepairTest, ErrorLinesQuoteOnlyAShortPrintableExcerpt) {
  std::string text = "{\"User\": ";
  // The unfinished object is followed by 5000 characters that cycle through the control codes 0 to
  // 31, line breaks included. Quoted as they are, they would flood the log and split its lines.
  for (int i = 0; i < 5000; ++i) text += static_cast<char>(i % 32);
  prefs().SetString(SaveDataStore::SAVE_KEY, text);
  engine::LogCapture log;
  SaveDataStore::Load(prefs());
  // Without this check the loop below would pass on an empty log.
  ASSERT_FALSE(log.lines().empty());
  for (const auto& line : log.lines()) {
    EXPECT_LT(line.text.size(), 600u);
    // Bytes above 0x7f fail whether char is signed or not: signed they are negative and miss the
    // lower bound, unsigned they miss the upper one.
    for (char c : line.text) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
  }
}

struct Impossible {
  const char* name;
  const char* json;    // the save text
  const char* repair;  // the one line that says what was done
  // Also false for rows whose text has no snapshot at all, such as NegativeGold.
  bool resumable;      // the snapshot survives
};

class ImpossibleValues : public ::testing::TestWithParam<Impossible> {};

// The text must first parse without errors, so that the repair is tested on values of the right
// type that are merely impossible. RepairSaveData mends the data in place and returns one line per
// repair; a second pass over the same data must find nothing left to do.
TEST_P(ImpossibleValues, AreMendedOrDroppedWithOneLine) {
  MasterStage stage;
  // Floors 1 and 2 are the only ones with a row, so floor 3 is impossible while the floor 2 of
  // SNAPSHOT is valid.
  LoadRows(stage, R"({"chapterId": 1, "areaId": 1, "floor": 1}, {"chapterId": 1, "areaId": 1, "floor": 2})");
  SaveData data;
  std::vector<std::string> errors;
  ASSERT_TRUE(engine::ReadJson(GetParam().json, data, "save", errors, {.rejectUnknownMembers = false}));
  auto repairs = RepairSaveData(data, &stage);
  // The message is built only when the count is not 1, so a list that is not empty then has at
  // least two lines and repairs[1] exists. It shows the unexpected extra repair.
  ASSERT_EQ(repairs.size(), 1u) << (repairs.empty() ? "" : repairs[1]);
  EXPECT_NE(repairs[0].find(GetParam().repair), std::string::npos) << repairs[0];
  EXPECT_EQ(data.StagePause.IsPaused(), GetParam().resumable);
  EXPECT_GE(data.User.Gold, 0);
  EXPECT_TRUE(RepairSaveData(data, &stage).empty());  // mended for good
}

// Leaves the StagePause object open after a comma: a row puts "{" before it, then adds its own
// members and closes both objects with "}}". The values given here are valid, so the added members
// are the only fault.
#define SNAPSHOT R"("StagePause": {"Chapter": 1, "Area": 1, "Floor": 2, "Hp": 10, )"
// One bad skill or level leaves the snapshot resumable, but lists of 2 and 1 entries cannot be
// paired and cost the whole snapshot. The names become part of the test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Save, ImpossibleValues,
    ::testing::Values(
        Impossible{"NegativeGold", R"({"User": {"Gold": -5}})", "User.Gold: -5 is negative", false},
        Impossible{"FloorWithoutAStageRow", R"({"StagePause": {"Chapter": 1, "Area": 1, "Floor": 3}})",
                   "floor 3 has no stage row", false},
        Impossible{"ChapterBelowNone", R"({"StagePause": {"Chapter": -4}})", "chapter -4 is not a chapter", false},
        Impossible{"SkillListsOfDifferentLengths", "{" SNAPSHOT R"("SkillTypes": [1, 2], "SkillLevels": [1]}})",
                   "SkillTypes holds 2 skills but SkillLevels 1", false},
        Impossible{"UnknownSkill", "{" SNAPSHOT R"("SkillTypes": [1, 17], "SkillLevels": [1, 1]}})",
                   "StagePause.SkillTypes[1]: unknown skill 17", true},
        Impossible{"NoLevel", "{" SNAPSHOT R"("SkillTypes": [1], "SkillLevels": [0]}})",
                   "StagePause.SkillTypes[0]: level 0 is not a level", true},
        Impossible{"NegativeRunGold", "{" SNAPSHOT R"("Money": -1}})", "a negative amount", false},
        Impossible{"UnknownRank",
                   R"({"StageClear": {"ChapterAreaDatas": [{"Chapter": 1, "Area": 1, "StageMax": 2, "Rank": 9}]}})",
                   "ChapterAreaDatas[0].Rank: unknown rank 9", false},
        Impossible{"UnknownTalent", R"({"User": {"GetTalentIndexList": [4], "GetTalentTypeList": [5]}})",
                   "GetTalentTypeList[0]: unknown talent 5", false},
        Impossible{"TalentListsOfDifferentLengths", R"({"User": {"GetTalentIndexList": [4, 5], "GetTalentTypeList": [1]}})",
                   "differ in length", false}),
    [](const ::testing::TestParamInfo<Impossible>& p) { return std::string(p.param.name); });
#undef SNAPSHOT

}  // namespace
}  // namespace pomra
