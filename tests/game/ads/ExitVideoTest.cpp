#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/ads/AdService.h"
#include "game/ads/AdVideoOverlay.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/UpdateManager.h"
#include "game/frame/Utils.h"
#include "game/stage/StageController.h"
#include "game/stage/StageRunRecord.h"
#include "tests/game/HudFixture.h"

namespace pomra {
namespace {

// Leaving runs through the stage's own Exit, with a video service that is ready.
class ExitVideoTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Utils::ShutdownAd();
    AdService::SetMode(AdService::Mode::Normal);
    Utils::InitializeAd();
    RunSeconds(AdService::READY_DELAY + 0.1);
  }
  void TearDown() override {
    Utils::ShutdownAd();
    HudTest::TearDown();
  }
  static StageController* NewStage(int) {
    engine::GameObject* go = engine::World::Get().CreateGameObject("StageController");
    StageController* stage = go->AddComponent<StageController>();
    return stage;
  }
  static AdVideoOverlay* Overlay() { return engine::World::Get().FindObjectOfType<AdVideoOverlay>(); }
  // Leaves one run; true when it went through a video (which is then watched out).
  bool LeaveRun(StageController::ExitState how) {
    StageController* stage = NewStage(1);
    stage->Exit(how);
    const bool video = Overlay() != nullptr;
    if (video) {
      EXPECT_EQ(UpdateManager::Instance()->pauseCount(), 1);
      Overlay()->Skip();  // the going-home fade of an earlier run may hold the UI lock
      EXPECT_EQ(UpdateManager::Instance()->pauseCount(), 0);
    }
    engine::World::Get().DestroyImmediate(stage->gameObject());
    return video;
  }
};

TEST_F(ExitVideoTest, TwoRetiresGoHomeAtOnceTheThirdShowsAVideo) {
  SaveData& data = SaveDataManager::Data();
  data.StageClear.Update(0, 1, 3, ClearRank::B);
  const std::vector<bool> videos{LeaveRun(StageController::ExitState::Retire),
                                 LeaveRun(StageController::ExitState::GameOver),
                                 LeaveRun(StageController::ExitState::Retire)};
  EXPECT_EQ(videos, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(data.User.ExitAdCounter, 0);
}

TEST_F(ExitVideoTest, BeforeTheTutorialIsClearedNoRunShowsAVideoOrCounts) {
  SaveData& data = SaveDataManager::Data();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(LeaveRun(StageController::ExitState::Retire));
  EXPECT_EQ(data.User.ExitAdCounter, 0);
}

}  // namespace
}  // namespace pomra
