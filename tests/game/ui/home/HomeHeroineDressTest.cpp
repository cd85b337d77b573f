// The heroine Home shows is the one who last left the stage: the dress she
// took from skills in a run comes home with her, and a run left in the
// dress she starts in shows that one (a new run always starts in it).

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/SceneManager.h"
#include "game/player/PlayerController.h"
#include "game/stage/StageController.h"
#include "game/stage/StageSceneInfo.h"
#include "game/ui/home/HomeUI.h"
#include "game/ui/home/Story.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

using Parts = PlayerControllerBase::ModelParts;
constexpr Parts kDressParts[] = {Parts::Hair, Parts::Top, Parts::Bottom};
using Dress = std::array<int, 3>;

Dress DressOf(const PlayerControllerBase* heroine) {
  Dress d{};
  for (size_t i = 0; i < d.size(); ++i) d[i] = heroine->GetPartsId(kDressParts[i]);
  return d;
}

struct DressCase {
  const char* name;
  std::vector<SkillType> skills;  // taken on the floor before leaving
  Dress worn;                     // hair, top, bottom she leaves in
};

class HomeHeroineDress : public testing::GameUiTest, public ::testing::WithParamInterface<DressCase> {
 protected:
  // (Sounds bring the generated folder, and with it her models.)
  void SetUp() override {
    GameUiTest::SetUp();
    WriteResource("Scenes/stg001_001_001.json", R"({"name": "stg001_001_001", "objects": [{"name": "StageObject",
                     "components": [{"type": "StageObject", "_playerPosition": "#Start", "_enemyRoot": "#EnemyRoot", "_goal": "#Goal"}],
                     "children": [{"name": "Start"}, {"name": "EnemyRoot"},
                                  {"name": "Goal", "position": [0, 0, 5], "components": [{"type": "GoalObject"}]}]}]})");
    WriteFloorStubsForEveryArea();
    WriteResource("Scenes/StageHeroine.json",
                  R"({"name": "StageHeroine", "objects": [
                       {"name": "StageController", "components": [{"type": "StageController", "_playerController": "#Player"}]},
                       {"name": "Player", "template": "Prefabs/Player/Player"},
                       {"name": "StageUI", "template": "Prefabs/UI/StageUI"}]})");
    // Past the tutorial, so that leaving a run goes home.
    SaveDataManager::Data().StageClear.Update(0, 1, 4, ClearRank::S);
  }
};

TEST_P(HomeHeroineDress, HomeShowsTheDressSheLeftTheStageIn) {
  const DressCase& c = GetParam();
  SceneManager::Instance()->ChangeScene("StageHeroine", std::make_shared<StageSceneInfo>(1, 1, 1));
  Dress left{-1, -1, -1};
  bool leftRun = false;
  for (int i = 0; i < 30 * 20 && !HomeUI::HasInstance(); ++i) {
    engine::Application::Frame();
    if (Story* story = engine::World::Get().FindObjectOfType<Story>()) story->Next();
    if (leftRun || !StageController::HasInstance()) continue;
    StageController* s = StageController::Instance();
    if (s->CurrentState() != StageController::State::Playing) continue;
    PlayerController* heroine = s->GetPlayerController();
    ASSERT_NE(heroine, nullptr);
    for (SkillType skill : c.skills) heroine->GetSkill(skill);
    left = DressOf(heroine);
    s->Exit(StageController::ExitState::Retire);
    leftRun = true;
  }
  ASSERT_TRUE(leftRun);
  EXPECT_EQ(left, c.worn);
  ASSERT_TRUE(HomeUI::HasInstance());
  engine::Application::Frame();
  PlayerRenderViewer* viewer = HomeUI::Instance()->_playerViewer.get();
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(viewer->Player(), nullptr);
  EXPECT_EQ(DressOf(viewer->Player()), left);
}

// Skill dress ids from the skill table: StrongHeart hair 3, HpBoost top 3,
// CriticalBig bottom 2, AttackSpeedBoost hair 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, HomeHeroineDress,
    ::testing::Values(DressCase{"TheDressSheStartsIn", {}, {1, 1, 1}},
                      DressCase{"HairFromASkill", {SkillType::StrongHeart}, {3, 1, 1}},
                      DressCase{"EverySlotFromSkills",
                                {SkillType::AttackSpeedBoost, SkillType::HpBoost, SkillType::CriticalBig},
                                {2, 3, 2}}),
    [](const ::testing::TestParamInfo<DressCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pomra
