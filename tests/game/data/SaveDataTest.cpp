/*
 * Tests the saved progress: storing and loading the whole document, and the rules of its three
 * parts for cleared areas, a paused run and the user. The store tests use a real preferences
 * folder and reopen it to see what a second start would read. Loading never leaves the key without
 * a readable document: defaults are written on a first start, and text that cannot be parsed is
 * moved to a numbered backup first. The tests of the parts work in memory only.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "game/data/MasterStage.h"
#include "game/data/SaveDataStore.h"
#include "tests/game/data/TableText.h"
#include "tests/TestTempDir.h"

namespace pomra {
namespace {

namespace fs = std::filesystem;

// Compared as text, so it fixes member order, spacing and number format as well as the values. A
// new member or a changed default in the save data has to be entered here too.
const char* const FIRST_START_JSON =
    R"({"StageClear":{"ChapterAreaDatas":[]},)"
    R"("StagePause":{"Chapter":-1,"Area":0,"Floor":0,"Money":0,"SkillTypes":[],"SkillLevels":[],"ModelHair":0,)"
    R"("ModelTop":0,"ModelBottom":0,"ModelGun":0,"Exp":0,"Hp":0,"Time":0.0,"Damage":0,"HealNum":0,)"
    R"("SkillResetNum":0,"RandomSeed":0,"RandomCount":0,"PlayerRandomCount":0,"Kills":0,"FloorsCleared":0},)"
    R"("User":{"Gold":0,"Bgm":true,"Story":false,"HighQuality":false,"LastChapter":-1,"LastModelHair":-1,)"
    R"("LastModelTop":-1,"LastModelBottom":-1,"GetTalentIndexList":[],"GetTalentTypeList":[],"OpenChapterList":[],)"
    R"("ReadStoryList":[],"TutorialTalent":false,"TutorialCombo":false,"ExitAdCounter":0}})";

// A fresh preferences folder per test.
class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = pomra::testing::TestTempPath("pomra_save_" +
                                            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(_folder);
    ASSERT_TRUE(engine::Preferences::Open(_folder.string()));
  }
  void TearDown() override { fs::remove_all(_folder); }
  engine::Preferences& prefs() { return engine::Preferences::Get(); }
  std::vector<fs::path> Backups() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(_folder))
      if (e.path().filename().string().rfind("SaveKey.broken-", 0) == 0) found.push_back(e.path());
    return found;
  }
  fs::path _folder;
};

TEST_F(SaveStoreTest, FirstStartStoresTheDefaultDocumentAtOnce) {
  // Loading with no stored key also writes, which the following lines check in memory and then
  // after reopening.
  SaveData data = SaveDataStore::Load(prefs());
  EXPECT_FALSE(data.StagePause.IsPaused());
  ASSERT_TRUE(prefs().HasKey(SaveDataStore::SAVE_KEY));
  EXPECT_EQ(prefs().GetString(SaveDataStore::SAVE_KEY), FIRST_START_JSON);
  // Written to disk too: a second process start reads it back.
  ASSERT_TRUE(engine::Preferences::Open(_folder.string()));
  EXPECT_EQ(prefs().GetString(SaveDataStore::SAVE_KEY), FIRST_START_JSON);
}

TEST_F(SaveStoreTest, RoundTripKeepsEveryMember) {
  SaveData data;
  data.StageClear.Update(1, 2, 8, ClearRank::A);
  data.StagePause.Chapter = 2;
  data.StagePause.Floor = 4;
  data.StagePause.SkillTypes = {SkillType::AttackBoostBig, SkillType::AvoidanceUp};
  data.StagePause.SkillLevels = {2, 1};
  data.StagePause.Time = 81.25f;
  // This seed needs more than 32 bits and the count below exceeds the largest signed 32-bit
  // number, so a narrower type on the way would change them.
  data.StagePause.RandomSeed = 0x123456789ABCull;
  data.StagePause.RandomCount = 4000000000u;
  data.StagePause.Kills = 17;
  data.StagePause.FloorsCleared = 2;
  data.User.Gold = 1234;
  data.User.Bgm = false;
  data.User.GetTalentIndexList = {3, 5};
  data.User.GetTalentTypeList = {TalentType::Hp01, TalentType::Attack02};
  data.User.AddReadStory(1011);
  ASSERT_TRUE(SaveDataStore::Save(prefs(), data));

  ASSERT_TRUE(engine::Preferences::Open(_folder.string()));
  SaveData back = SaveDataStore::Load(prefs());
  // Comparing the texts covers all stored members at once, including those not set above.
  EXPECT_EQ(SaveDataStore::ToText(back), SaveDataStore::ToText(data));
  EXPECT_EQ(back.StagePause.RandomSeed, 0x123456789ABCull);
  EXPECT_EQ(back.User.GetTalentTypeList[1], TalentType::Attack02);
  EXPECT_TRUE(Backups().empty());
}

TEST_F(SaveStoreTest, MembersOfOtherVersionsAreIgnoredAndAbsentOnesDefault) {
  // Save data is read leniently: Pet and Extra are skipped, and members that are absent, such as
  // Bgm, keep their defaults. Neither counts as unreadable, so no backup appears.
  prefs().SetString(SaveDataStore::SAVE_KEY, R"({"User": {"Gold": 50, "Pet": "cat"}, "Extra": 1})");
  SaveData data = SaveDataStore::Load(prefs());
  EXPECT_EQ(data.User.Gold, 50);
  EXPECT_TRUE(data.User.Bgm);
  EXPECT_EQ(data.StagePause.Chapter, -1);
  EXPECT_TRUE(Backups().empty());

  // A snapshot from before the run's tallies were kept still resumes.
  prefs().SetString(SaveDataStore::SAVE_KEY, R"({"StagePause": {"Chapter": 1, "Area": 1, "Floor": 3, "RandomCount": 89}})");
  data = SaveDataStore::Load(prefs());
  EXPECT_TRUE(data.StagePause.IsPaused());
  EXPECT_EQ(data.StagePause.RandomCount, 89u);
  EXPECT_EQ(data.StagePause.Kills, 0);
  EXPECT_EQ(data.StagePause.FloorsCleared, 0);
  EXPECT_TRUE(Backups().empty());
}

TEST_F(SaveStoreTest, UnreadableTextIsKeptAsABackupNotWiped) {
  struct Case {
    const char* name;
    const char* text;
  };
  // The first text breaks off before its closing braces. The second is valid JSON, but its gold is
  // a string, which must not be read as 0 and then saved over the original.
  const Case cases[] = {{"not json", "{\"User\": {\"Gold\": 99"}, {"wrong type", R"({"User": {"Gold": "lots"}})"}};
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    prefs().SetString(SaveDataStore::SAVE_KEY, c.text);
    // A new capture for each case, so exactly one error is expected per load and not a running
    // total.
    engine::LogCapture log;
    SaveData data = SaveDataStore::Load(prefs());
    EXPECT_EQ(data.User.Gold, 0) << c.name;
    auto backups = Backups();
    ASSERT_EQ(backups.size(), static_cast<size_t>(n)) << c.name;
    // The number rises with each backup, so the second unreadable text goes to broken-2 and the
    // first file stays.
    fs::path expected = _folder / ("SaveKey.broken-" + std::to_string(n) + ".json");
    EXPECT_EQ(engine::ReadFile(expected.string()).value_or(""), c.text) << c.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.name;
    EXPECT_TRUE(log.Contains(expected.string())) << c.name;
    // The default document replaces the unreadable one in storage.
    EXPECT_EQ(prefs().GetString(SaveDataStore::SAVE_KEY), FIRST_START_JSON) << c.name;
  }
}

TEST(SaveStageClearDataTest, UpdateKeepsTheBest) {
  SaveStageClearData clear;
  clear.Update(1, 2, 10, ClearRank::B);
  clear.Update(1, 2, 8, ClearRank::A);
  ASSERT_EQ(clear.ChapterAreaDatas.size(), 1u);
  // Floor and rank are kept separately: 10 comes from the first run and A from the second,
  // although no single run reached both. The later run with rank C lowers neither.
  EXPECT_EQ(clear.Get(1, 2)->StageMax, 10);
  EXPECT_EQ(clear.Get(1, 2)->Rank, ClearRank::A);
  clear.Update(1, 2, 10, ClearRank::C);
  EXPECT_EQ(clear.Get(1, 2)->Rank, ClearRank::A);
  clear.Update(1, 3, 6, ClearRank::S);
  EXPECT_EQ(clear.ChapterAreaDatas.size(), 2u);
}

TEST(SaveStageClearDataTest, ClearNeedsARank) {
  SaveStageClearData clear;
  EXPECT_EQ(clear.Get(0, 1), nullptr);
  EXPECT_FALSE(clear.IsClearTutorial());
  // Reaching floors without finishing creates an entry, but only a rank other than None makes it a
  // clear. The tutorial is chapter 0, area 1.
  clear.Update(0, 1, 4, ClearRank::None);
  EXPECT_NE(clear.Get(0, 1), nullptr);
  EXPECT_FALSE(clear.IsClearTutorial());
  clear.Update(0, 1, 4, ClearRank::S);
  EXPECT_TRUE(clear.IsClearTutorial());
}

TEST(SaveStageClearDataTest, MaxClearChapterArea) {
  SaveStageClearData clear;
  // With nothing cleared the result is the pair (0, 0) and not an error. Any real rank counts, as
  // (2,2) with C shows below.
  EXPECT_EQ(clear.GetMaxClearChapterArea(), std::make_pair(0, 0));
  clear.Update(1, 3, 8, ClearRank::B);
  clear.Update(2, 1, 7, ClearRank::B);
  clear.Update(2, 2, 8, ClearRank::C);
  EXPECT_EQ(clear.GetMaxClearChapterArea(), std::make_pair(2, 2));
}

TEST(SaveStageClearDataTest, DevelopmentClearMarksEveryAreaButTheHiddenChapter) {
  MasterStage stage;
  LoadRows(stage, R"({"chapterId": 0, "areaId": 1, "floor": 1}, {"chapterId": 1, "areaId": 1, "floor": 1},
                     {"chapterId": 1, "areaId": 1, "floor": 2}, {"chapterId": 999, "areaId": 1, "floor": 1})");
  SaveStageClearData clear;
  // Gives the tutorial a poor rank beforehand, to show that marking all areas does not raise it to
  // S.
  clear.Update(0, 1, 1, ClearRank::C);
  SaveDataStore::MarkAllAreasCleared(clear, stage);
  EXPECT_EQ(clear.Get(0, 1)->Rank, ClearRank::C);  // already cleared: left alone
  ASSERT_NE(clear.Get(1, 1), nullptr);
  EXPECT_EQ(clear.Get(1, 1)->Rank, ClearRank::S);
  // The highest floor is taken from the stage table, which has two rows for (1,1).
  EXPECT_EQ(clear.Get(1, 1)->StageMax, 2);
  EXPECT_EQ(clear.Get(999, 1), nullptr);
}

// A run in the middle of a floor, with differing numbers in most members so that a mix-up between
// them would show. Tests change a copy to get the other situations.
StagePauseSource RunningStage() {
  StagePauseSource s;
  s.chapter = 1;
  s.area = 2;
  s.floor = 4;
  s.money = 120;
  s.exp = 300;
  s.hp = 640;
  s.clearTime = 95.5f;
  s.totalDamage = 160;
  s.healNum = 1;
  s.skillResetNum = 1;
  s.randomSeed = 77;
  s.randomCount = 140;
  s.playerRandomCount = 40;
  s.kills = 11;
  s.floorsCleared = 3;
  // Level 0 means the skill is not held. The cases stand in another order than the snapshot
  // expects, so the order cannot come from here.
  s.skillLevel = [](SkillType t) {
    switch (t) {
      case SkillType::AvoidanceUp:
        return 1;
      case SkillType::AttackBoostBig:
        return 2;
      case SkillType::None:
        return 5;  // not a skill the heroine can hold, but levels are all that count
      default:
        return 0;
    }
  };
  s.modelHair = 2;
  s.modelTop = 3;
  s.modelBottom = 1;
  s.modelGun = 1;
  return s;
}

TEST(SaveStagePauseDataTest, SetWritesTheSnapshotInSkillOrder) {
  SaveStagePauseData pause;
  pause.Set(RunningStage());
  EXPECT_TRUE(pause.IsPaused());
  EXPECT_EQ(pause.Floor, 4);
  EXPECT_EQ(pause.Area, 2);
  EXPECT_EQ(pause.Money, 120);
  EXPECT_EQ(pause.Time, 95.5f);
  EXPECT_EQ(pause.RandomCount, 140u);
  EXPECT_EQ(pause.PlayerRandomCount, 40u);
  EXPECT_EQ(pause.Kills, 11);
  EXPECT_EQ(pause.FloorsCleared, 3);
  // The two lists run in parallel: the level at an index belongs to the skill at the same index.
  // Skills at level 0 are left out, so only three entries remain.
  EXPECT_EQ(pause.SkillTypes,
            (std::vector<SkillType>{SkillType::AttackBoostBig, SkillType::AvoidanceUp, SkillType::None}));
  EXPECT_EQ(pause.SkillLevels, (std::vector<int32_t>{2, 1, 5}));
  EXPECT_EQ(pause.ModelTop, 3);
  EXPECT_TRUE(pause.IsGetSkillAny());
}

TEST(SaveStagePauseDataTest, OpenGoalResumesAtTheNextFloor) {
  SaveStagePauseData pause;
  auto s = RunningStage();
  // With the goal open the current floor is done, so the snapshot stores 4 + 1 = 5 and the player
  // does not repeat it.
  s.isGoalStage = true;
  pause.Set(s);
  EXPECT_EQ(pause.Floor, 5);
}

TEST(SaveStagePauseDataTest, OpenGoalOfTheLastFloorDropsTheSnapshot) {
  SaveStagePauseData pause;
  // A normal snapshot is stored first, so the checks below show that the second Set() removed it
  // and did not merely leave an empty one.
  pause.Set(RunningStage());
  auto s = RunningStage();
  s.isGoalStage = true;
  s.isClearChapter = true;
  pause.Set(s);
  EXPECT_FALSE(pause.IsPaused());
  EXPECT_FALSE(pause.IsGetSkillAny());
}

TEST(SaveStagePauseDataTest, ClearKeepsTheOtherMembers) {
  SaveStagePauseData pause;
  pause.Set(RunningStage());
  pause.Clear();
  EXPECT_EQ(pause.Chapter, -1);
  // Clearing marks the snapshot as absent through Chapter, while other members keep old values.
  // Floor therefore means something only while IsPaused() is true.
  EXPECT_EQ(pause.Floor, 4);
  EXPECT_FALSE(pause.IsGetSkillAny());
}

TEST(SaveStagePauseDataTest, NoSkillsMeansNoSkillAny) {
  SaveStagePauseData pause;
  auto s = RunningStage();
  // A run without skills is still a paused run; the two questions are answered independently.
  s.skillLevel = [](SkillType) { return 0; };
  pause.Set(s);
  EXPECT_TRUE(pause.IsPaused());
  EXPECT_FALSE(pause.IsGetSkillAny());
}

TEST(SaveUserDataTest, TalentsAndStories) {
  SaveUserData user;
  // One list holds the bought cells and the other the talent type of each purchase. Two cells can
  // give the same type, so the number of a talent is how often it appears.
  user.GetTalentIndexList = {4, 9};
  user.GetTalentTypeList = {TalentType::Attack01, TalentType::Attack01};
  EXPECT_EQ(user.GetTalentNum(TalentType::Attack01), 2);
  EXPECT_EQ(user.GetTalentNum(TalentType::Hp01), 0);
  EXPECT_TRUE(user.IsGetTalent(9));
  EXPECT_FALSE(user.IsGetTalent(5));
  user.AddReadStory(1011);
  // The second call must change nothing, as the list holds a story id at most once.
  user.AddReadStory(1011);
  EXPECT_EQ(user.ReadStoryList, std::vector<int32_t>{1011});
  EXPECT_TRUE(user.IsReadStory(1011));
  user.AddGold(100);
  user.SubMoney(150);
  EXPECT_EQ(user.Gold, -50);  // no bounds: buyers check first
}

}  // namespace
}  // namespace pomra
