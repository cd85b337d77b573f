/*
 * Checks the two data managers together with the engine parts they depend on: master tables read
 * through the resource loader, and save data written to a preferences folder on disk. The fixture
 * gives a test its own folder and a reset application. A test then changes live data through the
 * manager and compares it with Stored(), which reopens the folder and parses the saved text. That
 * way a change that stayed in memory does not pass.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/PomraRandom.h"
#include "tests/TestTempDir.h"

namespace pomra {
namespace {

namespace fs = std::filesystem;

class ManagersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::Reset();
    const char* env = std::getenv("POMRA_ASSETS");
    // The roots must be set before a test first calls MasterDataManager::Instance(), because the
    // tables are expected to be loaded when that call returns. Without the variable the path is
    // relative to the working directory.
    engine::Resources::SetRoots({env ? env : "assets"});
    engine::Resources::ClearCache();
    _folder = pomra::testing::TestTempPath("pomra_managers_" +
                                            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removes what an aborted earlier run may have left; a folder that does not exist is no error
    // here.
    fs::remove_all(_folder);
    ASSERT_TRUE(engine::Preferences::Open(_folder.string()));
  }
  void TearDown() override {
    engine::Application::Reset();
    fs::remove_all(_folder);
  }
  // What a new start of the application would read.
  SaveData Stored() {
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(engine::Preferences::Open(_folder.string()));
    SaveData data;
    std::vector<std::string> errors;
    engine::ReadJson(engine::Preferences::Get().GetString(SaveDataManager::SAVE_KEY), data, "stored", errors);
    // The streamed message is evaluated only on failure, so front() is not reached with an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return data;
  }
  fs::path _folder;
};

TEST_F(ManagersTest, MasterDataLoadsEveryTableThroughTheResourceLoader) {
  MasterDataManager* m = MasterDataManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->loaded());
  ASSERT_NE(m->skill.Get(SkillType::HPHeal), nullptr);
  EXPECT_NE(m->skill.source().find("Master/MasterSkill.json"), std::string::npos) << m->skill.source();
  EXPECT_GT(m->stage.GetMaxFloorNum(1, 1), 0);
  EXPECT_NE(m->playerMotionPreset.Get("Idle01"), nullptr);
}

TEST_F(ManagersTest, SaveDataIsStoredOnPauseResumeAndQuit) {
  SaveDataManager::Instance();
  engine::Application::Frame();  // application events reach started components
  // Gold gets a new value before each event, so a save that did not happen would show the previous
  // number.
  SaveDataManager::Data().User.Gold = 7;
  engine::World::Get().SendApplicationPause(true);
  EXPECT_EQ(Stored().User.Gold, 7);
  SaveDataManager::Data().User.Gold = 8;
  engine::World::Get().SendApplicationPause(false);
  EXPECT_EQ(Stored().User.Gold, 8);
  SaveDataManager::Data().User.Gold = 9;
  engine::World::Get().SendApplicationQuit();
  EXPECT_EQ(Stored().User.Gold, 9);
}

TEST_F(ManagersTest, AreaClearAndTalentPurchaseAreStoredAtOnce) {
  SaveDataManager* m = SaveDataManager::Instance();
  // Makes the snapshot count as paused, so the IsPaused() check below proves that recording the
  // clear dropped it.
  SaveDataManager::Data().StagePause.Chapter = 1;
  m->RecordAreaClear(1, 2, 7, ClearRank::A, 500);
  SaveData stored = Stored();
  EXPECT_TRUE(stored.StageClear.IsClear(1, 2));
  EXPECT_FALSE(stored.StagePause.IsPaused());
  EXPECT_EQ(stored.User.Gold, 500);

  EXPECT_FALSE(m->BuyTalent(3, TalentType::Hp01, 600));  // not enough gold
  // Gold goes 500 - 300 = 200. The next try costs only 100, so it is the bought cell that refuses
  // it and not the price.
  EXPECT_TRUE(m->BuyTalent(3, TalentType::Hp01, 300));
  EXPECT_FALSE(m->BuyTalent(3, TalentType::Hp01, 100));  // that cell is bought
  stored = Stored();
  EXPECT_EQ(stored.User.Gold, 200);
  EXPECT_EQ(stored.User.GetTalentNum(TalentType::Hp01), 1);
  EXPECT_TRUE(stored.User.IsGetTalent(3));

  // Cell 4 was never bought, so nothing is refunded; returning cell 3 brings gold from 200 back to
  // 500.
  EXPECT_FALSE(m->ReturnTalent(4, TalentType::Hp01, 300));
  EXPECT_TRUE(m->ReturnTalent(3, TalentType::Hp01, 300));
  stored = Stored();
  EXPECT_EQ(stored.User.Gold, 500);
  EXPECT_TRUE(stored.User.GetTalentTypeList.empty());
}

TEST_F(ManagersTest, DevelopmentResets) {
  SaveDataManager* m = SaveDataManager::Instance();
  m->AddMoneyRuntime();
  EXPECT_EQ(Stored().User.Gold, 99999999);
  m->ClearAllStageRuntime();
  SaveData stored = Stored();
  EXPECT_TRUE(stored.StageClear.IsClearTutorial());
  EXPECT_TRUE(stored.StageClear.IsClear(3, 3));
  m->Clear();
  EXPECT_EQ(Stored().User.Gold, 0);
  EXPECT_TRUE(Stored().StageClear.ChapterAreaDatas.empty());
}

TEST_F(ManagersTest, HomeLinesFollowTheSharedSeed) {
  auto deal = [] {
    // Both the generator and the tables start afresh in each deal. Tables kept from the first deal
    // would go on in the middle of their cycle of lines.
    PomraRandom::Initialize(12345, 0);
    MasterTables tables;
    std::vector<std::string> errors;
    const char* env = std::getenv("POMRA_ASSETS");
    EXPECT_TRUE(tables.Load(MasterFileLoader(env ? env : "assets"), errors));
    std::vector<int> ids;
    for (int i = 0; i < 8; ++i) ids.push_back(tables.homeMessage.Get(1, 2)->id);
    return ids;
  };
  EXPECT_EQ(deal(), deal());
}

}  // namespace
}  // namespace pomra
