/*
 * Follows a change of scene from the title screen: the screen is covered, the scene is swapped
 * behind the cover, and then it is uncovered. The tests step time and look at the cover, the
 * loading screen, the input lock and the current scene at each stage. A stage differs in that it
 * stays covered after the swap. The scene info handed to ChangeScene is read back by type.
 */
#include "game/frame/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "game/stage/StageSceneInfo.h"
#include "game/ui/kit/CommonUI.h"
#include "game/ui/kit/UILock.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

// A second kind of info, so a request for the wrong type can be told from one for no info at all.
class OtherInfo : public SceneInfo {};

class SceneManagerTest : public testing::GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    // Loads the title directly, without SceneManager, so the first ChangeScene is the one under
    // test.
    ASSERT_TRUE(engine::Scenes::LoadNow("Title"));
    engine::Application::Frame();
  }
};

// Checked at 0, 0.2, 0.4 and 0.8 s: covering, still covering with the title in place, uncovering
// over Home, and done.
TEST_F(SceneManagerTest, HomeIsReachedBehindTheLoadingScreenAndUncovered) {
  SceneManager* m = SceneManager::Instance();
  m->ChangeScene("Home", nullptr);
  CommonUI* ui = CommonUI::Instance();
  EXPECT_TRUE(ui->IsFadeBlackCurrent());
  EXPECT_EQ(ui->CurrentLoadType(), LoadingType::Loading);
  EXPECT_TRUE(ui->LoadingShown());
  EXPECT_TRUE(UILock::IsLock());
  RunSeconds(0.2);
  EXPECT_EQ(GameSummaryScene(), "Title");  // still covering
  RunSeconds(0.2);
  EXPECT_EQ(GameSummaryScene(), "Home");
  EXPECT_FALSE(ui->IsFadeBlackCurrent());  // uncovering
  EXPECT_TRUE(ui->LoadingShown());
  RunSeconds(0.4);
  EXPECT_FALSE(ui->LoadingShown());
  EXPECT_FALSE(UILock::IsLock());
  EXPECT_EQ(m->GetSceneInfo<StageSceneInfo>(), nullptr);
  EXPECT_NE(engine::World::Get().Find("HomeCanvas"), nullptr);
  EXPECT_EQ(engine::World::Get().Find("TitleCanvas"), nullptr);
}

TEST_F(SceneManagerTest, StageStaysCoveredUntilTheStageUncoversIt) {
  SceneManager* m = SceneManager::Instance();
  m->ChangeScene("Stage", std::make_shared<StageSceneInfo>(2, 3, 4));
  // Looked at while the stage is still starting up (it uncovers itself
  // once its first floor stands).
  RunSeconds(0.4);
  EXPECT_EQ(GameSummaryScene(), "Stage");
  CommonUI* ui = CommonUI::Instance();
  EXPECT_TRUE(ui->IsFadeBlackCurrent());
  EXPECT_TRUE(ui->LoadingShown());
  EXPECT_FLOAT_EQ(ui->LoadingAlpha(), 1.0f);
  // The lock is already released although the screen is still covered, unlike the change to Home,
  // where the test finds both gone together.
  EXPECT_FALSE(UILock::IsLock());
  auto info = m->GetSceneInfo<StageSceneInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Chapter(), 2);
  EXPECT_EQ(info->Area(), 3);
  EXPECT_EQ(info->Floor(), 4);
  EXPECT_FALSE(info->IsPause());
  auto summary = GameSummarySceneInfo();
  ASSERT_TRUE(summary.has_value());
  EXPECT_EQ(summary->chapter, 2);
  EXPECT_EQ(summary->floor, 4);
}

TEST_F(SceneManagerTest, SceneInfoOfAnotherKindIsEmpty) {
  SceneManager* m = SceneManager::Instance();
  m->ChangeScene("Home", std::make_shared<OtherInfo>());
  // Asked without running a frame, so the new info must be readable as soon as ChangeScene
  // returns. The exact type and its base both find it; an unrelated type gets null.
  EXPECT_EQ(m->GetSceneInfo<StageSceneInfo>(), nullptr);
  EXPECT_NE(m->GetSceneInfo<OtherInfo>(), nullptr);
  EXPECT_NE(m->GetSceneInfo<SceneInfo>(), nullptr);
}

TEST_F(SceneManagerTest, TheManagersSurviveTheChange) {
  SceneManager* m = SceneManager::Instance();
  CommonUI* ui = CommonUI::Instance();
  m->ChangeScene("Home", nullptr);
  // Longer than the 0.8 s after which the change to Home is found finished above.
  RunSeconds(1.0);
  EXPECT_EQ(SceneManager::Instance(), m);
  EXPECT_EQ(CommonUI::Instance(), ui);
}

// Info made from a pause snapshot reports IsPause; the one made from three numbers above does not.
TEST(StageSceneInfo, FromTheSnapshotResumes) {
  SaveStagePauseData pause;
  pause.Chapter = 1;
  pause.Area = 2;
  pause.Floor = 7;
  const StageSceneInfo info(pause);
  EXPECT_EQ(info.Chapter(), 1);
  EXPECT_EQ(info.Area(), 2);
  EXPECT_EQ(info.Floor(), 7);
  EXPECT_TRUE(info.IsPause());
}

}  // namespace
}  // namespace pomra
