/*
 * Drives the skill draw dialog through its buttons and checks what it shows, what it hands over
 * and when it closes. The dialog knows the player only through a SkillDrawContext, which
 * FakeHeroine fills with callbacks on her own fields, so a test sets fields before or during a
 * draw and reads them back after it. SkillDrawTest opens the dialogs and collects the chosen
 * skills. Pause counts show whether a dialog or story still holds the game, and a Ref to the
 * dialog turns false once it is destroyed. Closing and cut-ins need frames to pass, so tests run
 * some before they look.
 */
#include "game/skill/SkillGetDialog.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/UpdateManager.h"
#include "game/skill/SkillCutIn.h"
#include "game/ui/home/Story.h"
#include "tests/game/HudFixture.h"

namespace pomra {
namespace {

// A heroine for the draw: levels, combos and a five-part dress.
struct FakeHeroine {
  int level = 5;
  std::vector<ComboType> activeCombos;
  // Indexed by part; the tests below use 1 for hair and 2 for the top. This is the dress the
  // callbacks read and change, not necessarily what she wears.
  SkillDrawContext::DressIds dress{0, 1, 1, 1, 1};  // the preview model's
  std::optional<SkillDrawContext::DressIds> worn;     // hers, when it differs from the preview's
  bool checkpoint = false;
  int snapshots = 0;
  std::vector<SkillType> taken;

  // The callbacks capture this object, so it must outlive each dialog opened with them and must
  // not be moved. They read the fields when called, so a change made after opening is still seen.
  SkillDrawContext Context() {
    SkillDrawContext c;
    c.hasPlayer = [] { return true; };
    c.level = [this] { return level; };
    c.isComboActive = [this](ComboType combo) {
      return std::find(activeCombos.begin(), activeCombos.end(), combo) != activeCombos.end();
    };
    c.getPartsId = [this](int part) { return dress[static_cast<size_t>(part)]; };
    c.changeParts = [this](int part, int id) { dress[static_cast<size_t>(part)] = id; };
    // Puts on the parts the skill's row names and returns those ids. An id of 0 means the row
    // leaves that part alone, so a skill without a row returns all zeros and changes nothing.
    c.applySkillDress = [this](SkillType skill) {
      const MasterSkillEntity* row = MasterDataManager::Instance()->skill.Get(skill);
      SkillDrawContext::DressIds ids{};
      if (!row) return ids;
      // Only the first four parts are asked of the row; the fifth id stays 0 from the
      // initialisation, so no skill changes that part.
      for (int p = 0; p < 4; ++p) ids[static_cast<size_t>(p)] = row->GetBodyPartsId(p);
      for (size_t p = 0; p < ids.size(); ++p)
        if (ids[p] > 0) dress[p] = ids[p];
      return ids;
    };
    c.dressPreviewAsPlayer = [this] {
      // Replaces all five parts at once; without a worn dress the preview is taken to match hers
      // already.
      if (worn) dress = *worn;
    };
    c.isCheckpoint = [this] { return checkpoint; };
    c.recordSnapshot = [this] { ++snapshots; };
    return c;
  }
};

class SkillDrawTest : public testing::HudTest {
 protected:
  SkillGetDialog* OpenDraw(std::vector<SkillType> offers, bool isLevelUp, bool withAd = true, int resetNum = 1) {
    // Stays an empty function without an ad, which is how the dialog is told that there is no
    // video action.
    std::function<void()> onAd;
    if (withAd) onAd = [this] { ++adCompletes; };
    return SkillGetDialog::Open(
        offers, [this](SkillType s) { heroine.taken.push_back(s); }, onAd, resetNum, isLevelUp, heroine.Context());
  }
  // Counts the cut-ins alive in the world now, whereas the dialog's CutInCount keeps growing as
  // they are played.
  static int CutInsOnScreen() {
    std::vector<SkillCutIn*> out;
    engine::World::Get().FindObjectsOfType(out);
    return static_cast<int>(out.size());
  }
  FakeHeroine heroine;
  int adCompletes = 0;
};

// The order matters: the first offer is selected on opening and brings no dress, the second brings
// hair, and the tests pick by index.
const std::vector<SkillType> kOffers{SkillType::AttackBoostSmall, SkillType::MultiShot, SkillType::Shield};

TEST_F(SkillDrawTest, ALevelUpDrawNamesTheLevelAndOtherDrawsShowTheBonusHeader) {
  heroine.level = 7;
  SkillGetDialog* up = OpenDraw(kOffers, true);
  ASSERT_NE(up, nullptr);
  EXPECT_TRUE(up->HeaderIsLevelUp());
  EXPECT_EQ(up->LevelText(), "level 7");
  SkillGetDialog* bonus = OpenDraw(kOffers, false);
  EXPECT_FALSE(bonus->HeaderIsLevelUp());
  EXPECT_EQ(bonus->LevelText(), "");
  // Both dialogs are still open, and each holds a pause of its own.
  EXPECT_EQ(UpdateManager::Instance()->pauseCount(), 2);
}

// Both conditions are needed, so each is taken away once. The button's colour must agree with its
// state: white when it can be pressed, another colour when not.
TEST_F(SkillDrawTest, TheReDrawIsOfferedOnlyWithAVideoActionAndReDrawsLeft) {
  struct Case {
    bool withAd;
    int resetNum;
    bool offered;
  };
  for (Case c : {Case{true, 1, true}, Case{true, 0, false}, Case{false, 1, false}}) {
    SCOPED_TRACE(c.resetNum);
    SkillGetDialog* d = OpenDraw(kOffers, true, c.withAd, c.resetNum);
    EXPECT_EQ(d->UpdateButton()->IsInteractable(), c.offered);
    EXPECT_EQ(d->UpdateButton()->targetGraphic->color == engine::Color::white(), c.offered);
  }
}

TEST_F(SkillDrawTest, SelectingShowsTheOffersNameTextAndMark) {
  SkillGetDialog* d = OpenDraw(kOffers, true);
  EXPECT_EQ(d->Selected(), SkillType::AttackBoostSmall);
  d->OfferButton(1)->Click({});
  EXPECT_EQ(d->Selected(), SkillType::MultiShot);
  const MasterSkillEntity* row = MasterDataManager::Instance()->skill.Get(SkillType::MultiShot);
  EXPECT_EQ(d->SkillNameText(), row->name);
  EXPECT_EQ(d->SkillDescText(), row->GetEscapedText());
  // Exactly one offer carries the mark, so the first must have lost it when the second was
  // clicked.
  for (int i = 0; i < 3; ++i) {
    engine::Transform* button = d->OfferButton(i)->transform();
    EXPECT_EQ(button->Find("Selected")->gameObject()->activeSelf(), i == 1);
    EXPECT_EQ(button->Find("NoSelect")->gameObject()->activeSelf(), i != 1);
  }
}

TEST_F(SkillDrawTest, ThePreviewStartsFromTheOpeningDressAndShowsItsLetters) {
  // MultiShot puts on hair 4; another offer first undoes it.
  SkillGetDialog* d = OpenDraw(kOffers, true);
  d->Select(1);
  // Letters count from A at id 1, so hair 4 shows as D while the untouched top, id 1, stays A.
  EXPECT_EQ(heroine.dress[1], 4);
  EXPECT_EQ(d->DressLetter(1), "D");
  EXPECT_EQ(d->DressLetter(2), "A");
  d->Select(0);  // no dress ids: letters unchanged from the opening, no effect
  // The first offer names no part, so hair can only return to 1 because the dialog puts the
  // opening dress back before it applies an offer.
  EXPECT_EQ(heroine.dress[1], 1);
  EXPECT_EQ(d->DressLetter(1), "A");
  EXPECT_EQ(d->DressEffectCount(), 0);
}

// The preview starts with hair and top 1 while she wears 3. Had the dialog noted the opening dress
// before dressing the preview, going back would give 1 and the letter A; the right order gives 3
// and C.
TEST_F(SkillDrawTest, ThePreviewModelPutsOnWhatSheWearsBeforeTheDrawReadsIt) {
  // Left in an older dress by the last draw; she has since changed hair and top.
  heroine.worn = SkillDrawContext::DressIds{0, 3, 3, 1, 1};
  SkillGetDialog* d = OpenDraw(kOffers, true);
  d->Select(1);  // MultiShot's hair 4, then back to hers on an offer without a dress
  d->Select(0);
  EXPECT_EQ(heroine.dress[1], 3);
  EXPECT_EQ(heroine.dress[2], 3);
  EXPECT_EQ(d->DressLetter(1), "C");
  EXPECT_EQ(d->DressLetter(2), "C");
}

// Run once off and once on a checkpoint; the fields are reset because the same heroine serves both
// rounds.
TEST_F(SkillDrawTest, DecidingHandsOverTheSkillSavesOnCheckpointsAndCloses) {
  for (bool checkpoint : {false, true}) {
    SCOPED_TRACE(checkpoint);
    heroine.checkpoint = checkpoint;
    heroine.snapshots = 0;
    heroine.taken.clear();
    SkillGetDialog* d = OpenDraw(kOffers, true);
    engine::Ref<SkillGetDialog> ref = d;
    d->Select(2);
    d->DecideButton()->Click({});
    d->DecideButton()->Click({});  // a second tap does nothing
    // A list of exactly one entry also proves that the second click handed over nothing.
    EXPECT_EQ(heroine.taken, std::vector<SkillType>{SkillType::Shield});
    EXPECT_EQ(heroine.snapshots, checkpoint ? 1 : 0);
    // The pause is released within the click itself, but the dialog object is gone only after the
    // next frame.
    EXPECT_EQ(UpdateManager::Instance()->pauseCount(), 0);
    engine::Application::Frame();
    EXPECT_FALSE(ref);
  }
}

// The first cut-in starts within Decide, the second only after the first has run, and the dialog
// closes after the last. Two seconds are enough for each, so the checks fall after 0, 2 and 4
// seconds.
TEST_F(SkillDrawTest, CompletedCombosPlayTheirCutInsInTurnThenTheTutorialOnce) {
  // Fire bullets complete the element shot and the fire combo at once.
  heroine.activeCombos = {ComboType::ElementShotCombo, ComboType::FireCombo};
  SkillGetDialog* d = OpenDraw({SkillType::BulletFire, SkillType::Shield, SkillType::HPHeal}, true);
  engine::Ref<SkillGetDialog> ref = d;
  d->Decide();
  EXPECT_EQ(d->CutInCount(), 1);
  EXPECT_EQ(CutInsOnScreen(), 1);
  EXPECT_EQ(UpdateManager::Instance()->pauseCount(), 1);  // the draw stays open meanwhile
  RunSeconds(2);
  EXPECT_EQ(d->CutInCount(), 2);
  RunSeconds(2);
  EXPECT_FALSE(ref);
  // The combo tutorial follows the first combo ever, with the game paused.
  ASSERT_TRUE(Story::IsPlaying());
  // Again one pause, but now the story's: the dialog that held the earlier one is gone.
  EXPECT_EQ(UpdateManager::Instance()->pauseCount(), 1);
  Story* story = engine::World::Get().FindObjectOfType<Story>();
  // One tap turns one page, so as many taps as pages reach the end, and the frame after them lets
  // the story finish.
  for (int i = 0; i < story->PageCount(); ++i) story->TouchArea()->Click({});
  engine::Application::Frame();
  EXPECT_FALSE(Story::IsPlaying());
  EXPECT_EQ(UpdateManager::Instance()->pauseCount(), 0);
  EXPECT_TRUE(SaveDataManager::Data().User.TutorialCombo);

  // The same combos are still active, so only the saved TutorialCombo flag can keep the story
  // away. Five seconds outlast both cut-ins, after which it would have started.
  SkillGetDialog* again = OpenDraw({SkillType::BulletFire}, true);
  again->Decide();
  RunSeconds(5);
  EXPECT_FALSE(Story::IsPlaying());
}

TEST_F(SkillDrawTest, AChoiceCompletingThreeCombosPlaysTwoCutInsAndSaysSo) {
  // A table where one skill belongs to three combos.
  std::vector<std::string> errors;
  // All three rows share skill 24, and all three combos are reported active below, so a single
  // choice completes one more than the dialog plays.
  const std::string table = R"({"rows": [
    {"comboType": 0, "name": "A", "text": "", "skillType1": 24, "skillType2": 26},
    {"comboType": 1, "name": "B", "text": "", "skillType1": 24, "skillType2": 45},
    {"comboType": 4, "name": "C", "text": "", "skillType1": 24, "skillType2": 8}]})";
  ASSERT_TRUE(MasterDataManager::Instance()->combo.LoadFromText(table, "combo.json", errors));
  heroine.activeCombos = {ComboType::AddShotCombo, ComboType::ElementShotCombo, ComboType::ShieldCombo};
  // Marked as seen, so that no tutorial story follows the cut-ins here.
  SaveDataManager::Data().User.TutorialCombo = true;
  engine::LogCapture log;
  SkillGetDialog* d = OpenDraw({SkillType::Shield}, true);
  engine::Ref<SkillGetDialog> ref = d;
  d->Decide();
  // The dialog closes itself after its last cut-in: read the count while it lives.
  int cutIns = 0;
  // Stops when the dialog is gone or after 150 frames, whichever comes first. The count is read
  // before each frame, so the last value kept comes from the dialog's final living frame.
  for (int frame = 0; frame < 150 && ref; ++frame) {
    cutIns = ref->CutInCount();
    engine::Application::Frame();
  }
  EXPECT_EQ(cutIns, 2);
  EXPECT_TRUE(log.Contains("まだコンボある"));
  EXPECT_FALSE(ref);
}

// _Max has no row in the skill table; opening must still return, with the problem written to the
// log.
TEST_F(SkillDrawTest, AnOfferWithoutARowIsReported) {
  engine::LogCapture log;
  OpenDraw({SkillType::_Max}, true);
  EXPECT_TRUE(log.Contains("なんかおかしい skill = "));
}

// Three, four and five skills give layouts 1, 2 and 3; every other size tried, smaller or larger,
// falls back to 0.
TEST(SkillCutInLayout, CombosOfThreeToFiveHaveTheirOwnLayoutOthersTheFirst) {
  const std::pair<size_t, int> cases[] = {{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 0}, {9, 0}};
  for (auto [skills, layout] : cases) EXPECT_EQ(SkillCutIn::LayoutIndex(skills), layout) << skills;
}

}  // namespace
}  // namespace pomra
