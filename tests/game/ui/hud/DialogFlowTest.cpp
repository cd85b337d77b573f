/*
 * Checks the dialogs shown over a stage, and the stories: their texts, what a pause during a skill
 * draw offers, when the clear button appears, how the tutorial is rated and how taps turn pages.
 * Most tests use the HUD fixture, whose _ui opens dialogs and whose RunSeconds moves time on.
 * Pause count, time scale and the playing story are shared state, so the order of opening, closing
 * and waiting matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/UpdateManager.h"
#include "game/ui/home/StoryPage.h"
#include "game/skill/SkillGetDialog.h"
#include "game/ui/home/Story.h"
#include "game/ui/hud/GameClearDialog.h"
#include "game/ui/hud/GameOverDialog.h"
#include "game/ui/hud/PauseDialog.h"
#include "game/ui/hud/ResultDialog.h"
#include "game/ui/kit/CommonUI.h"
#include "tests/game/HudFixture.h"

namespace pomra {
namespace {

using testing::HudTest;

TEST(ResultTexts, ClearTimesDressWordsAndGameOverTemplates) {
  // Fractions are dropped and minutes run past 59: 59.9 stays 00:59 instead of rounding up to
  // 01:00, and 6000 seconds give 100:00 with three minute digits.
  const std::pair<float, const char*> times[] = {{95.2f, "01:35"}, {59.9f, "00:59"}, {3600, "60:00"}, {6000, "100:00"}};
  for (auto [t, text] : times) EXPECT_EQ(ResultDialog::FormatClearTime(t), text) << t;
  EXPECT_EQ(ResultDialog::DressLabel(ClearRank::S), "ファビュラス");
  EXPECT_EQ(ResultDialog::DressLabel(ClearRank::A), "イイね");
  EXPECT_EQ(ResultDialog::DressLabel(ClearRank::B), "ふつう");
  EXPECT_EQ(ResultDialog::DressLabel(ClearRank::C), "ふつう");
  // The number is padded to three digits, so 12 becomes 012.
  EXPECT_EQ(GameOverDialog::TemplateName(12), "GameOverDialog012");
}

TEST_F(HudTest, PausingDuringASkillDrawOffersOnlyCloseAndBringsTheDrawBack) {
  SkillDrawContext context;
  context.hasPlayer = [] { return true; };
  SkillGetDialog* draw = SkillGetDialog::Open({SkillType::Shield}, [](SkillType) {}, nullptr, 0, true, context);
  ASSERT_NE(draw, nullptr);
  // The screen keeps the open draw the way its own entry points do.
  _ui->OnPause();
  PauseDialog* pause = _ui->CurrentPauseDialog();
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->_retire->gameObject()->activeSelf());
  EXPECT_TRUE(pause->_close->gameObject()->activeSelf());
  pause->Close();
  // A count of 0 would mean the game running behind the open draw, and 2 that the closed pause
  // dialog still held it.
  EXPECT_EQ(UpdateManager::Instance()->pauseCount(), 1);  // the draw's own
}

TEST_F(HudTest, TheClearDialogsButtonComesAfterThreeSecondsEvenWithTimeStopped) {
  GameClearDialog* d = GameClearDialog::Open();
  ASSERT_NE(d, nullptr);
  // With the scale at 0 scaled time stands still, so the button can only come if its wait runs on
  // unscaled time. The checks at 2.9 and 3.1 seconds lie on either side of the three.
  engine::Time::set_timeScale(0);
  EXPECT_FALSE(d->IsButtonShown());
  RunSeconds(2.9);
  EXPECT_FALSE(d->IsButtonShown());
  RunSeconds(0.2);
  EXPECT_TRUE(d->IsButtonShown());
  // The time scale is global, so it is put back for whatever runs next.
  engine::Time::set_timeScale(1);
}

TEST_F(HudTest, TheTutorialsResultRatesEveryMeasureSWithoutAMissionRow) {
  // Capturing starts before the dialog opens, so an error logged while it is being created counts
  // too.
  engine::LogCapture log;
  ResultDialog* result = _ui->OpenDialog<ResultDialog>();
  ASSERT_NE(result, nullptr);
  // Slow, hurt and in mismatched clothes: the tutorial still rates S, as its stored clear does.
  result->Initialize(0, 1, 5000, 9999, 1, {});
  EXPECT_EQ(result->TotalRank(), ClearRank::S);
  EXPECT_EQ(result->LitStars(), 3);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(HudTest, AStoryTakesOneTapPerPageAndAFadingEndWaitsForTheFade) {
  for (bool fade : {false, true}) {
    SCOPED_TRACE(fade);
    Story* story = Story::Create(1106, CommonUI::Instance()->StoryRoot(), fade, false);
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->PageCount(), 3);
    // A count instead of a flag, so that finishing twice would show. With three pages, two taps
    // lead from page 0 to page 2 and the third starts the end: without a fade the callback has run
    // by then, with one it comes within the next 0.4 seconds.
    int finished = 0;
    story->StartStory([&] { ++finished; });
    story->Next();
    story->Next();
    EXPECT_EQ(story->PageIndex(), 2);
    EXPECT_EQ(finished, 0);
    story->Next();
    story->Next();  // a tap during the end does nothing
    EXPECT_EQ(finished, fade ? 0 : 1);
    RunSeconds(0.4);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Story::IsPlaying());
  }
}

// The writers break the story lines themselves; a page box too narrow for
// them breaks a sentence again a word before its end.
TEST_F(HudTest, EveryStoryLineFitsItsPageAsWritten) {
  for (const auto& [id, rows] : MasterDataManager::Instance()->story.GetDic()) {
    Story* story = Story::Create(id, CommonUI::Instance()->StoryRoot(), false, false);
    ASSERT_NE(story, nullptr) << id;
    RunSeconds(0.05);
    for (int i = 0; i < story->PageCount(); ++i) {
      const engine::ui::Text* text = story->Page(i)->_text.get();
      ASSERT_NE(text, nullptr);
      // Two line breaks make three written lines; a higher count from the layout means the box
      // wrapped a line by itself.
      const int written = 1 + static_cast<int>(std::count(text->text.begin(), text->text.end(), '\n'));
      EXPECT_EQ(text->Layout().lineCount, written) << "story " << id << " page " << i + 1 << ": " << text->text;
    }
    // The story is removed and given a moment to go before the next one is created under the same
    // root.
    engine::World::Get().Destroy(story->gameObject());
    RunSeconds(0.05);
  }
}

}  // namespace
}  // namespace pomra
