/*
 * Checks the screen fades of CommonUI and the input lock they share with the rest of the UI. A
 * fade covers or uncovers the screen, either with a black image or with the loading screen, and
 * holds one count in UILock while it runs. When it ends, it gives the count back and calls its
 * callback. The last tests exercise the lock counter alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ui/kit/CommonUI.h"
#include "game/ui/kit/UILock.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

class FadeTest : public testing::GameUiTest {
 protected:
  CommonUI* ui() { return CommonUI::Instance(); }
};

// This is the state the other fade tests start from: both presentations invisible, no input caught
// and no lock held.
TEST_F(FadeTest, TheTemplateStartsWithTheLoadingScreenHiddenAndTheScreenClear) {
  CommonUI* c = ui();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->Canvas(), nullptr);
  ASSERT_NE(c->DialogRoot(), nullptr);
  ASSERT_NE(c->StoryRoot(), nullptr);
  ASSERT_NE(c->UICamera(), nullptr);
  EXPECT_FALSE(c->LoadingShown());
  EXPECT_FLOAT_EQ(c->LoadingAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(c->FadeAlpha(), 0.0f);
  EXPECT_FALSE(c->FadeCatchesInput());
  EXPECT_FALSE(UILock::IsLock());
}

// After 0.1 s of 0.3 s the alpha lies between 0 and 1 and the lock is held. After 0.35 s the fade
// is over. The screen then stays black, but neither the lock nor the image stops input any more.
TEST_F(FadeTest, CoveringWithFadeLocksForItsDurationThenCallsBack) {
  int finished = 0;
  ui()->PlayFade(
      true, [&finished] { ++finished; }, 0.3f, LoadingType::Fade);
  EXPECT_TRUE(ui()->IsFadeBlackCurrent());
  EXPECT_EQ(UILock::LockCount(), 1);
  EXPECT_TRUE(ui()->FadeCatchesInput());
  EXPECT_FALSE(ui()->LoadingShown());
  RunSeconds(0.1);
  EXPECT_GT(ui()->FadeAlpha(), 0.0f);
  EXPECT_LT(ui()->FadeAlpha(), 1.0f);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(UILock::IsLock());
  RunSeconds(0.25);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(ui()->FadeAlpha(), 1.0f);
  EXPECT_EQ(UILock::LockCount(), 0);
  EXPECT_FALSE(ui()->FadeCatchesInput());
}

// The type passed when uncovering is ignored in favour of the one the screen was covered with.
// Otherwise the black image would fade out while the loading screen stayed up.
TEST_F(FadeTest, UncoveringUsesThePresentationTheScreenWasCoveredWith) {
  ui()->PlayFade(true, nullptr, 0.3f, LoadingType::Loading);
  RunSeconds(0.4);
  EXPECT_TRUE(ui()->LoadingShown());
  EXPECT_FLOAT_EQ(ui()->LoadingAlpha(), 1.0f);

  ui()->PlayFade(false, nullptr, 0.3f, LoadingType::Fade);
  EXPECT_FALSE(ui()->IsFadeBlackCurrent());
  EXPECT_EQ(ui()->CurrentLoadType(), LoadingType::Loading);
  EXPECT_FLOAT_EQ(ui()->FadeAlpha(), 0.0f);  // the black image stays out of it
  RunSeconds(0.1);
  EXPECT_TRUE(ui()->LoadingShown());
  EXPECT_LT(ui()->LoadingAlpha(), 1.0f);
  RunSeconds(0.25);
  EXPECT_FALSE(ui()->LoadingShown());
  EXPECT_FALSE(UILock::IsLock());
}

// Starting a fade while another runs jumps the first to its end, so its callback runs inside the
// second PlayFade. That is why the alpha reads 1 at once: the cover was completed from about a
// third, and the uncover starts from full black.
TEST_F(FadeTest, ASecondFadeCompletesTheFirstAtOnce) {
  int first = 0, second = 0;
  ui()->PlayFade(
      true, [&first] { ++first; }, 0.3f, LoadingType::Fade);
  RunSeconds(0.1);
  ui()->PlayFade(
      false, [&second] { ++second; }, 0.3f, LoadingType::Fade);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(UILock::LockCount(), 1);  // only the running fade holds a lock
  EXPECT_FLOAT_EQ(ui()->FadeAlpha(), 1.0f);
  RunSeconds(0.4);
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(ui()->FadeAlpha(), 0.0f);
  EXPECT_EQ(UILock::LockCount(), 0);
}

// No frame is run here: the callback, the lock release and the final picture must all be done when
// PlayFade returns.
TEST_F(FadeTest, AZeroDurationEndsAtOnce) {
  int finished = 0;
  ui()->PlayFade(
      true, [&finished] { ++finished; }, 0.0f, LoadingType::Loading);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(UILock::LockCount(), 0);
  EXPECT_TRUE(ui()->LoadingShown());
  EXPECT_FALSE(ui()->IsFading());
}

TEST_F(FadeTest, AFadeStartedFromAFadesCallbackRuns) {
  bool uncovered = false;
  ui()->PlayFade(
      true,
      [this, &uncovered] {
        ui()->PlayFade(
            false, [&uncovered] { uncovered = true; }, 0.3f, LoadingType::Loading);
      },
      0.3f, LoadingType::Loading);
  RunSeconds(0.4);
  EXPECT_TRUE(ui()->IsFading());
  EXPECT_EQ(UILock::LockCount(), 1);
  RunSeconds(0.3);
  EXPECT_TRUE(uncovered);
  EXPECT_EQ(UILock::LockCount(), 0);
  EXPECT_FALSE(ui()->LoadingShown());
}

// The zero-length covers leave the screen fully covered without waiting. Forcing the finish must
// then clear the loading screen from rest, and the black image even in the middle of a fade.
TEST_F(FadeTest, ForceFinishHidesEachPresentation) {
  ui()->PlayFade(true, nullptr, 0.0f, LoadingType::Loading);
  ui()->ForceFinishFade(LoadingType::Loading);
  EXPECT_FALSE(ui()->LoadingShown());

  ui()->PlayFade(true, nullptr, 0.0f, LoadingType::Fade);
  ui()->PlayFade(false, nullptr, 0.3f, LoadingType::Fade);  // mid-uncover: catching input
  ui()->ForceFinishFade(LoadingType::Fade);
  EXPECT_FLOAT_EQ(ui()->FadeAlpha(), 0.0f);
  EXPECT_FALSE(ui()->FadeCatchesInput());
}

// Reads the scene objects themselves, so it catches a fade whose reported values move while the
// widgets don't.
TEST_F(FadeTest, TheFadeImageAndLoadingScreenWidgetsFollow) {
  CommonUI* c = ui();
  engine::GameObject* fade = engine::World::Get().Find("Fade");
  ASSERT_NE(fade, nullptr);
  auto* image = fade->GetComponent<engine::ui::Graphic>();
  ASSERT_NE(image, nullptr);
  c->PlayFade(true, nullptr, 0.0f, LoadingType::Fade);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  c->PlayFade(false, nullptr, 0.3f, LoadingType::Fade);
  EXPECT_TRUE(image->raycastTarget);  // blocks taps while it fades

  c->PlayFade(true, nullptr, 0.3f, LoadingType::Loading);  // completes the fade above first
  engine::GameObject* loading = engine::World::Get().Find("Loading");
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->activeSelf());
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(loading->GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f);
}

class UILockTest : public testing::GameUiTest {};

// The count goes 1, 2, 1, 0, so the UI stays locked until every Lock has been matched, and zero is
// logged just once.
TEST_F(UILockTest, CountsAndLogsEveryChange) {
  engine::LogCapture log;
  UILock::Lock();
  UILock::Lock();
  EXPECT_TRUE(UILock::IsLock());
  UILock::UnLock();
  EXPECT_TRUE(UILock::IsLock());
  UILock::UnLock();
  EXPECT_FALSE(UILock::IsLock());
  EXPECT_TRUE(log.Contains("LockCount 1"));
  EXPECT_TRUE(log.Contains("LockCount 2"));
  EXPECT_EQ(log.Count("LockCount 0"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A surplus UnLock isn't clamped, so it cancels the next Lock: from -1 the count only gets back to
// 0. Two more locks bring it to 2, and UnLockForce drops it to 0 in one call, whatever the number.
TEST_F(UILockTest, UnlockingBelowZeroLogsAndStaysNegativeUntilForced) {
  engine::LogCapture log;
  UILock::UnLock();
  EXPECT_EQ(UILock::LockCount(), -1);
  EXPECT_TRUE(log.Contains("LockCount -1"));
  EXPECT_TRUE(log.Contains("_lockCountがマイナスはおかしい"));
  UILock::Lock();
  EXPECT_FALSE(UILock::IsLock());  // back to 0, not locked
  UILock::Lock();
  UILock::Lock();
  UILock::UnLockForce();
  EXPECT_EQ(UILock::LockCount(), 0);
}

}  // namespace
}  // namespace pomra
