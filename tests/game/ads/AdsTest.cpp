/*
 * The tests drive the ad service through Utils::InitializeAd and Utils::ShowAD, and through two
 * users of it, the way home and the skill dialog. The service's mode decides how a video ends: in
 * Normal the overlay is clicked or waited out, a fixed mode reports its one result, and None never
 * becomes ready. Simulated time moves only when a test runs frames. The mode is static and
 * outlives a test, so the fixture returns it to Normal on both sides.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/ads/AdService.h"
#include "game/ads/AdVideoOverlay.h"
#include "game/ads/ExitAd.h"
#include "game/frame/UpdateManager.h"
#include "game/frame/Utils.h"
#include "game/skill/SkillGetDialog.h"
#include "tests/game/HudFixture.h"

namespace pomra {
namespace {

class AdsTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Utils::ShutdownAd();
    AdService::SetMode(AdService::Mode::Normal);
  }
  void TearDown() override {
    // Ads shut down first, before the base resets the application under them.
    Utils::ShutdownAd();
    AdService::SetMode(AdService::Mode::Normal);
    HudTest::TearDown();
  }
  // Start-up, then the moment the placements take to become ready.
  void StartAds(AdService::Mode mode) {
    AdService::SetMode(mode);
    Utils::InitializeAd();
    // The extra 0.1 s is three frames, so rounding to whole frames cannot end the wait too early.
    RunSeconds(AdService::READY_DELAY + 0.1);
  }
  static AdVideoOverlay* Overlay() { return engine::World::Get().FindObjectOfType<AdVideoOverlay>(); }
};

TEST_F(AdsTest, NothingShowsOrReportsBeforeAVideoIsReady) {
  Utils::InitializeAd();
  int calls = 0;
  // A request made too early is dropped, not queued: calls is still 0 once a video is ready.
  Utils::ShowAD([&](ShowResult) { ++calls; }, true);
  RunSeconds(0.2);
  EXPECT_FALSE(Utils::IsAdReady());
  EXPECT_EQ(Overlay(), nullptr);
  engine::LogCapture log;
  RunSeconds(AdService::READY_DELAY);
  EXPECT_TRUE(Utils::IsAdReady());
  EXPECT_TRUE(log.Contains("ready ads video"));
  EXPECT_TRUE(log.Contains("ready ads rewardedVideo"));
  EXPECT_EQ(calls, 0);
}

TEST_F(AdsTest, AFixedModeEndsEveryVideoWithItsResultAndNoneIsNeverReady) {
  struct Case {
    AdService::Mode mode;
    ShowResult result;
  };
  for (Case c : {Case{AdService::Mode::Finished, ShowResult::Finished},
                 Case{AdService::Mode::Skipped, ShowResult::Skipped}, Case{AdService::Mode::Failed, ShowResult::Failed}}) {
    Utils::ShutdownAd();
    StartAds(c.mode);
    std::vector<ShowResult> got;
    Utils::ShowAD([&](ShowResult r) { got.push_back(r); }, false);
    RunSeconds(0.1);
    // Comparing the whole list also catches a callback that runs twice.
    EXPECT_EQ(got, std::vector<ShowResult>{c.result});
  }
  Utils::ShutdownAd();
  engine::World::Get().DestroyImmediate(AdService::Instance()->gameObject());  // a fresh start
  StartAds(AdService::Mode::None);
  RunSeconds(10);
  EXPECT_FALSE(Utils::IsAdReady());
}

TEST_F(AdsTest, TheSkippableVideoOffersSkipTheRewardedOneRunsToItsEnd) {
  StartAds(AdService::Mode::Normal);
  std::vector<ShowResult> got;
  Utils::ShowAD([&](ShowResult r) { got.push_back(r); }, true);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Overlay()->_skipButton->gameObject()->activeSelf());
  Overlay()->_skipButton->Click({});
  engine::Application::Frame();
  EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Skipped});

  got.clear();
  Utils::ShowAD([&](ShowResult r) { got.push_back(r); }, false);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_FALSE(Overlay()->_skipButton->gameObject()->activeSelf());
  EXPECT_EQ(Overlay()->_countText->text, "5");
  // Stops half a second short of the end, then runs a second more, so the end falls 15 frames from
  // either check.
  RunSeconds(AdService::VIDEO_SECONDS - 0.5);
  EXPECT_TRUE(got.empty());
  RunSeconds(1);
  EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Finished});
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdsTest, GoingHomeThroughAVideoPausesUntilItEndsOrGoesAtOnceWithoutOne) {
  UpdateManager* updates = UpdateManager::Instance();
  int home = 0;
  ExitAd::GoHomeThroughVideo([&] { ++home; });  // the service is not even set up
  EXPECT_EQ(home, 1);
  EXPECT_EQ(updates->pauseCount(), 0);

  StartAds(AdService::Mode::Normal);
  ExitAd::GoHomeThroughVideo([&] { ++home; });
  EXPECT_EQ(home, 1);
  EXPECT_EQ(updates->pauseCount(), 1);
  // No frame runs after the click: the click itself must go home and release the pause.
  Overlay()->_skipButton->Click({});
  EXPECT_EQ(home, 2);
  EXPECT_EQ(updates->pauseCount(), 0);
}

TEST_F(AdsTest, OnlyAFinishedVideoReplacesTheSkillDraw) {
  struct Case {
    AdService::Mode mode;
    bool replaced;
  };
  for (Case c : {Case{AdService::Mode::Skipped, false}, Case{AdService::Mode::Failed, false},
                 Case{AdService::Mode::Finished, true}}) {
    Utils::ShutdownAd();
    StartAds(c.mode);
    int reDraws = 0;
    SkillDrawContext context;
    context.hasPlayer = [] { return true; };
    SkillGetDialog* d = SkillGetDialog::Open({SkillType::Shield, SkillType::HeadShot}, [](SkillType) {},
                                             [&] { ++reDraws; }, 1, true, context);
    // Finishing the video destroys the dialog, which the raw pointer cannot show; after that wait,
    // d is used only while ref still holds.
    engine::Ref<SkillGetDialog> ref = d;
    // Counted from zero, so this is HeadShot, which must still be selected if the video does not
    // finish.
    d->Select(1);
    d->UpdateButton()->Click({});
    RunSeconds(0.2);
    EXPECT_EQ(reDraws, c.replaced ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(ref), !c.replaced);
    if (ref) {
      EXPECT_EQ(d->Selected(), SkillType::HeadShot);  // left as it was
      // Closes the dialog that stayed open, so the pause count below must be 0 whichever way the
      // round went.
      d->Decide();
    }
    RunSeconds(0.1);
    EXPECT_EQ(UpdateManager::Instance()->pauseCount(), 0);
  }
}

TEST(AdModes, TheCommandLineNamesParse) {
  AdService::Mode mode = AdService::Mode::Normal;
  EXPECT_TRUE(AdService::ParseMode("skipped", mode));
  EXPECT_EQ(mode, AdService::Mode::Skipped);
  EXPECT_TRUE(AdService::ParseMode("none", mode));
  EXPECT_EQ(mode, AdService::Mode::None);
  // An unknown name is refused and leaves mode untouched, so None from the parse before remains.
  EXPECT_FALSE(AdService::ParseMode("sometimes", mode));
  EXPECT_EQ(mode, AdService::Mode::None);
}

}  // namespace
}  // namespace pomra
