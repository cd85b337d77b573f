/*
 * Lets the autopilot play by itself through the real scenes and judges it by what it leaves
 * behind: gold spent, talents owned, runs recorded, scene changes asked for. The fixture sets up
 * input and the UI on a portrait screen, a test loads a scene, installs the pilot and then only
 * lets time pass. Two smaller tests call the pilot's choices directly, the button that leaves a
 * dialog and the skill to take from an offer.
 */
#include "game/autopilot/Autopilot.h"

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiEventSystem.h"
#include "game/autopilot/StagePilot.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/SceneManager.h"
#include "game/stage/StageSceneInfo.h"
#include "game/ui/kit/DialogCommon.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

// The pilot's taps travel the real way: input, then the UI's event system.
class AutopilotTest : public testing::GameUiTest {
 protected:
  // Goes without the generated files, which these tests do not need. AutopilotTitleTest turns them
  // back on.
  bool WithSounds() const override { return false; }
  // Input and UI pointers are cleared here and again in TearDown, so a tap cut off by the end of
  // one test does not go on in the next.
  void SetUp() override {
    GameUiTest::SetUp();
    WriteFloorStubsForEveryArea();
    engine::Input::Reset();
    engine::Screen::SetDeviceSize(1080, 1920);
    engine::InstallInputSystem();
    engine::ui::InstallUiSystem();
    engine::ui::UiEventSystem::Get()->ResetPointers();
  }
  void TearDown() override {
    engine::ui::UiEventSystem::Get()->ResetPointers();
    GameUiTest::TearDown();
    engine::Input::Reset();
  }
  SaveUserData& User() { return SaveDataManager::Data().User; }
  SaveData& Data() { return SaveDataManager::Data(); }
};

TEST_F(AutopilotTest, AtHomeItBuysTheCheapestTalentThenStartsTheNewestOpenArea) {
  Data().StageClear.Update(0, 1, 4, ClearRank::S);  // the tutorial is behind her
  User().Gold = 350;                                 // one of the cheapest cells, not two
  ASSERT_TRUE(engine::Scenes::LoadNow("Home"));
  Autopilot::Install(0);
  RunSeconds(8.0);

  EXPECT_EQ(User().GetTalentTypeList.size(), 1u);
  // The cell cost 300, and the 50 left cannot pay for another, so exactly one talent is expected.
  EXPECT_EQ(User().Gold, 50);
  const auto& runs = Autopilot::Instance()->Runs();
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.front().chapter, 1);
  EXPECT_EQ(runs.front().area, 1);
}

// The title shows generated models, which come with the generated art.
class AutopilotTitleTest : public AutopilotTest {
 protected:
  bool WithSounds() const override { return true; }
};

TEST_F(AutopilotTitleTest, ItTapsTheTitleOnceItListens) {
  ASSERT_TRUE(engine::Scenes::LoadNow("Title"));
  Autopilot::Install(0);
  // Still inside the title's deaf first second. The missing SceneManager serves as the sign that
  // no tap has led on to another scene; after 2.3 s in total it must exist.
  RunSeconds(0.8);
  EXPECT_FALSE(SceneManager::HasInstance());  // the title ignores its first second
  RunSeconds(1.5);
  ASSERT_TRUE(SceneManager::HasInstance());
  auto info = SceneManager::Instance()->GetSceneInfo<StageSceneInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Chapter(), 0);  // a first start goes to the tutorial
}

TEST_F(AutopilotTest, DialogsAreLeftByTheButtonThatMovesOn) {
  // Builds a dialog with the buttons A and B, each carrying its label on a child text object. The
  // labels go into the JSON unescaped, so they must not contain quotes or backslashes.
  auto document = [](const char* first, const char* second) {
    return std::string(R"({"name": "D", "components": [{"type": "RectTransform"}, {"type": "DialogCommon"}], "children": [)") +
           R"({"name": "A", "components": [{"type": "RectTransform"}, {"type": "ImageCommon"}, {"type": "ButtonCommon"}],)" +
           R"( "children": [{"name": "AL", "components": [{"type": "RectTransform"}, {"type": "TextCommon", "text": ")" +
           first + R"("}]}]},)" +
           R"({"name": "B", "components": [{"type": "RectTransform"}, {"type": "ImageCommon"}, {"type": "ButtonCommon"}],)" +
           R"( "children": [{"name": "BL", "components": [{"type": "RectTransform"}, {"type": "TextCommon", "text": ")" +
           second + R"("}]}]}]})";
  };
  struct Case {
    const char* first;
    const char* second;
    const char* chosen;
  } cases[] = {
      {"シェア", "ホームへ", "B"},  // never share when the way home is offered
      {"OK", "とじる", "A"},        // the more wanted label
      {"動画を見る", "スキル", "B"},  // no video while something else moves on
      {"シェア", "動画", "A"},       // only avoided buttons: the first one
  };
  for (const Case& c : cases) {
    WriteResource("Prefabs/UI/Dialog/TestDialog.json", document(c.first, c.second));
    // Every case writes to the same path. Without this the later cases could get the template
    // cached for the first one.
    engine::Resources::ClearCache();
    auto tmpl = engine::Resources::Load<engine::Template>("Prefabs/UI/Dialog/TestDialog");
    ASSERT_NE(tmpl, nullptr);
    engine::GameObject* dialog = tmpl->Instantiate();
    ASSERT_NE(dialog, nullptr);
    engine::GameObject* chosen = ProceedButtonOf(dialog);
    ASSERT_NE(chosen, nullptr) << c.first << " / " << c.second;
    EXPECT_EQ(chosen->name(), c.chosen) << c.first << " / " << c.second;
    // Removes the dialog at once, so the next case starts without it.
    engine::World::Get().DestroyImmediate(dialog);
  }
}

TEST(AutopilotSkillTaste, ThePreferredOfferDependsOnlyOnWhatIsOffered) {
  using S = SkillType;
  // The result is an index into the offer, not a skill. PlusSide loses to MultiShot here but wins
  // in the next line, where the other two are less wanted, so its place in the list does not
  // decide.
  EXPECT_EQ(PreferredOffer({S::HPHeal, S::MultiShot, S::PlusSide}), 1);
  EXPECT_EQ(PreferredOffer({S::BulletAir, S::HPHeal, S::PlusSide}), 2);
  EXPECT_EQ(PreferredOffer({S::HPHeal, S::Transparent, S::SlowBullet}), 0);  // none listed: the first shown
  // An empty offer gives -1, which a caller has to catch before using it as an index.
  EXPECT_EQ(PreferredOffer({}), -1);
}

}  // namespace
}  // namespace pomra
