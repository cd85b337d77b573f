/*
 * Plays the title screen from its fade-in to the scene that a tap leads to. ShowTitle loads the
 * scene and finds its button, and the tests then move time forward and click. A tap counts only
 * after the first real second; it takes the UI lock, and half a second later the scene manager
 * appears and fades to black. The saved data decides between resuming a stage, going home and
 * starting the tutorial, which the parameterised test checks row by row.
 */
#include "game/frame/TitleScene.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scenes.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/SceneManager.h"
#include "game/stage/StageSceneInfo.h"
#include "game/ui/kit/CommonUI.h"
#include "game/ui/kit/UILock.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

class TitleSceneTest : public testing::GameUiTest {
 protected:
  // Returns void because the ASSERT macros leave a function with a plain return.
  void ShowTitle() {
    ASSERT_TRUE(engine::Scenes::LoadNow("Title"));
    _title = engine::World::Get().FindObjectOfType<TitleScene>();
    ASSERT_NE(_title, nullptr);
    _button = _title->_titleButton.get();
    ASSERT_NE(_button, nullptr);
  }
  // Both pointers are null until ShowTitle has run and point into the loaded scene, which owns the
  // objects.
  TitleScene* _title = nullptr;
  ButtonCommon* _button = nullptr;
};

TEST_F(TitleSceneTest, FadesInWithItsMusicAndStartSound) {
  ShowTitle();
  engine::Application::Frame();
  CommonUI* ui = CommonUI::Instance();
  EXPECT_FALSE(ui->IsFadeBlackCurrent());
  EXPECT_EQ(ui->CurrentLoadType(), LoadingType::Fade);
  // One frame into the fade the cover is still more than half opaque; 0.3 seconds later it must be
  // fully clear and the lock released.
  EXPECT_GT(ui->FadeAlpha(), 0.5f);
  AudioManager* audio = AudioManager::Instance();
  EXPECT_EQ(audio->CurrentBgm(), SoundDefine::BgmType::Title);
  EXPECT_TRUE(audio->Audio()->IsMusicPlaying());
  EXPECT_TRUE(audio->Audio()->MusicLoops());
  EXPECT_FLOAT_EQ(audio->Audio()->MusicVolume(), 0.1f);
  EXPECT_EQ(_button->_clickSe, SoundDefine::SeType::TitleStart);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(ui->FadeAlpha(), 0.0f);
  EXPECT_FALSE(UILock::IsLock());
}

TEST_F(TitleSceneTest, ATapWithinTheFirstSecondIsIgnored) {
  ShowTitle();
  RunSeconds(0.5);
  EXPECT_FALSE(_title->AcceptsTaps());
  EXPECT_FALSE(_button->Click({}));
  // Two more seconds would be ample for the half-second wait and a scene change, so still being on
  // the title shows the early tap was dropped, not kept for later.
  RunSeconds(2.0);
  EXPECT_EQ(GameSummaryScene(), "Title");
  EXPECT_FALSE(SceneManager::HasInstance());
  EXPECT_TRUE(_title->AcceptsTaps());
}

TEST_F(TitleSceneTest, TheFirstSecondIsRealTime) {
  ShowTitle();
  // With game time stopped only an unscaled clock can reach the one second, so 1.1 real seconds
  // must be enough.
  engine::Time::set_timeScale(0.0f);
  RunSeconds(1.1);
  EXPECT_TRUE(_title->AcceptsTaps());
}

TEST_F(TitleSceneTest, ATapLocksForHalfASecondThenChangesScene) {
  ShowTitle();
  RunSeconds(1.5);
  ASSERT_TRUE(_button->Click({}));
  EXPECT_TRUE(UILock::IsLock());
  EXPECT_FALSE(_button->Click({}));  // a second tap during the wait does nothing
  engine::Application::Frame();
  ASSERT_NE(_title->_animator.get(), nullptr);
  EXPECT_TRUE(_title->_animator->GetCurrentAnimatorStateInfo().IsName("Title_Start"));
  // 0.4 seconds plus the single frame above stay below the half second; the next 0.2 go past it,
  // which brackets the moment the change begins.
  RunSeconds(0.4);
  EXPECT_FALSE(SceneManager::HasInstance());
  RunSeconds(0.2);
  ASSERT_TRUE(SceneManager::HasInstance());
  EXPECT_TRUE(CommonUI::Instance()->IsFadeBlackCurrent());
}

struct Outcome {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  std::function<void(SaveData&)> prepare;
  const char* scene;
  // When false the test stops after checking that there is no stage info, so the numbers and the
  // resume flag of that row are not read.
  bool hasStageInfo;
  int chapter, area, floor;
  bool resume;
};

class TitleOutcomeTest : public TitleSceneTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(TitleOutcomeTest, TheSaveDocumentChoosesWhereTheTapLeads) {
  const Outcome& o = GetParam();
  // The save is prepared before the scene loads, so the title finds these values whenever it reads
  // them.
  o.prepare(SaveDataManager::Data());
  ShowTitle();
  RunSeconds(1.5);
  ASSERT_TRUE(_button->Click({}));
  // Half a second of lock, 0.3 seconds of fade and 0.2 to spare for the new scene to be in place.
  RunSeconds(0.5 + 0.3 + 0.2);
  EXPECT_EQ(GameSummaryScene(), o.scene);
  auto info = SceneManager::Instance()->GetSceneInfo<StageSceneInfo>();
  ASSERT_EQ(info != nullptr, o.hasStageInfo);
  if (!info) return;
  EXPECT_EQ(info->Chapter(), o.chapter);
  EXPECT_EQ(info->Area(), o.area);
  EXPECT_EQ(info->Floor(), o.floor);
  EXPECT_EQ(info->IsPause(), o.resume);
}

// The middle two rows record the same stage and differ only in rank: B leads home, None starts the
// tutorial at 0/1/1 just as an empty save does. The first row has no clear record at all, yet its
// snapshot is resumed at 2/3/5.
INSTANTIATE_TEST_SUITE_P(Outcomes, TitleOutcomeTest,
                         ::testing::Values(Outcome{"SnapshotResumesEvenBeforeTheTutorial",
                                                   [](SaveData& d) {
                                                     d.StagePause.Chapter = 2;
                                                     d.StagePause.Area = 3;
                                                     d.StagePause.Floor = 5;
                                                   },
                                                   "Stage", true, 2, 3, 5, true},
                                           Outcome{"TutorialClearedGoesHome",
                                                   [](SaveData& d) { d.StageClear.Update(0, 1, 3, ClearRank::B); },
                                                   "Home", false, 0, 0, 0, false},
                                           Outcome{"TutorialRecordWithoutRankStartsTheTutorial",
                                                   [](SaveData& d) { d.StageClear.Update(0, 1, 3, ClearRank::None); },
                                                   "Stage", true, 0, 1, 1, false},
                                           Outcome{"FirstStartStartsTheTutorial", [](SaveData&) {}, "Stage", true, 0, 1,
                                                   1, false}),
                         [](const ::testing::TestParamInfo<Outcome>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pomra
