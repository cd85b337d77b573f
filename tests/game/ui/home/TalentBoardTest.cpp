/*
 * Checks how talent cells are reached, bought and returned, first on small hand-built boards and
 * then on the one shipped in Home. A purchase takes gold from the shared save data and records
 * both the cell's index and its talent type there; the neighbours' answers then depend on it.
 * Hand-built cells get their index, type and links before Init is called. The later tests go
 * through the panel with its button, and through the page with its tutorial story.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/ui/home/Story.h"
#include "game/ui/home/TalentPage.h"
#include "game/ui/home/TalentPanel.h"
#include "game/ui/home/TalentPanelChip.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

class TalentBoardTest : public testing::GameUiTest {
 protected:
  bool WithSounds() const override { return false; }
  SaveUserData& User() { return SaveDataManager::Data().User; }

  // A cell with the given talent; neighbours are linked both ways by Link.
  TalentPanelChip* Chip(int index, TalentType type) {
    engine::GameObject* go = engine::World::Get().CreateGameObject("Chip" + std::to_string(index));
    auto* chip = go->AddComponent<TalentPanelChip>();
    chip->_index = index;
    chip->_talentType = type;
    return chip;
  }
  // Call this once per pair: a second call would enter each cell twice in the other's list.
  static void Link(TalentPanelChip* a, TalentPanelChip* b) {
    a->_nextList.emplace_back(b);
    b->_nextList.emplace_back(a);
  }
  // Prices are read from the master table, so the tests survive a change of price. The row is
  // dereferenced unchecked: pass only a talent that has one, which a gap does not.
  int Cost(TalentType type) { return MasterDataManager::Instance()->talent.Get(type)->cost; }
};

TEST_F(TalentBoardTest, ACellTouchingTheStartIsBoughtWithExactlyItsPrice) {
  TalentPanelChip* start = Chip(0, TalentType::Start);
  TalentPanelChip* hp = Chip(1, TalentType::Hp01);
  Link(start, hp);
  for (auto* c : {start, hp}) c->Init();

  // Takes the price from both sides: one gold short is refused, the exact price is enough and
  // leaves 0.
  User().Gold = Cost(TalentType::Hp01) - 1;
  EXPECT_FALSE(hp->CanGet());
  EXPECT_STREQ(hp->GetButtonLabel(), "ゴールド不足");
  User().Gold = Cost(TalentType::Hp01);
  EXPECT_TRUE(hp->CanGet());
  EXPECT_FALSE(hp->IsMoney());  // "enough money" means strictly more than the price
  EXPECT_STREQ(hp->GetButtonLabel(), "獲 得");
  hp->GetTalent();
  EXPECT_EQ(User().Gold, 0);
  EXPECT_TRUE(hp->IsGet());
  EXPECT_STREQ(hp->GetButtonLabel(), "獲得済み");
  // The save answers two questions: this 1 is how many Hp01 talents are owned, while the 1 on the
  // next line is the cell index given to Chip.
  EXPECT_EQ(User().GetTalentNum(TalentType::Hp01), 1);
  EXPECT_TRUE(User().IsGetTalent(1));
}

TEST_F(TalentBoardTest, ReachRules) {
  TalentPanelChip* start = Chip(0, TalentType::Start);
  TalentPanelChip* gap = Chip(1, TalentType::None);
  TalentPanelChip* a = Chip(2, TalentType::Hp01);
  TalentPanelChip* b = Chip(3, TalentType::Hp01);
  TalentPanelChip* far = Chip(4, TalentType::Attack01);
  TalentPanelChip* skill = Chip(5, TalentType::AddSkill01);
  // Two paths leave the start: start, a, b is a plain chain, and start, gap, far runs through an
  // empty cell. The skill cell is linked to nothing. Before the first purchase only a and skill
  // can be bought.
  Link(start, a);
  Link(a, b);
  Link(start, gap);
  Link(gap, far);  // a gap does not connect
  for (auto* c : {start, gap, a, b, far, skill}) c->Init();
  // Ample gold, so that a refusal of b can only come from its place: it has the same talent, and
  // so the same price, as a, which is allowed.
  User().Gold = 100000;

  EXPECT_TRUE(a->CanGet());
  EXPECT_FALSE(b->CanGet());
  EXPECT_STREQ(b->GetButtonLabel(), "獲得不可");
  EXPECT_FALSE(far->CanGet());
  EXPECT_TRUE(skill->CanGet());  // bought anywhere once the gold suffices
  EXPECT_FALSE(gap->CanGet());   // no row, no price

  a->GetTalent();
  EXPECT_TRUE(b->CanGet());  // a bought cell opens its neighbours
  b->GetTalent();
  // Cells 2 and 3 both hold Hp01, and the count is kept per type, so they add up to 2.
  EXPECT_EQ(User().GetTalentNum(TalentType::Hp01), 2);

  User().Gold = 0;
  EXPECT_FALSE(skill->CanGet());
  EXPECT_STREQ(skill->GetButtonLabel(), "獲得不可");  // too dear and touching nothing bought
}

// A return has to give back the full price, 1000 again, and remove the entries from both lists
// instead of leaving blanks. The lists end up empty although the start cell was initialised too,
// so the start is not recorded as a bought talent.
TEST_F(TalentBoardTest, ReturningATalentIsTheExactInverse) {
  TalentPanelChip* start = Chip(0, TalentType::Start);
  TalentPanelChip* hp = Chip(7, TalentType::Hp01);
  Link(start, hp);
  for (auto* c : {start, hp}) c->Init();
  User().Gold = 1000;
  hp->GetTalent();
  hp->UnSetTalent();
  EXPECT_EQ(User().Gold, 1000);
  EXPECT_FALSE(hp->IsGet());
  EXPECT_TRUE(User().GetTalentIndexList.empty());
  EXPECT_TRUE(User().GetTalentTypeList.empty());
}

TEST_F(TalentBoardTest, TheShippedBoardHoldsEveryTalentOnUniqueCellsAroundOneStart) {
  ASSERT_TRUE(engine::Scenes::LoadNow("Home"));
  engine::Application::Frame();
  auto* board = engine::World::Get().FindObjectOfType<TalentPanel>(true);
  ASSERT_NE(board, nullptr);
  std::set<int> indices;
  std::set<TalentType> types;
  int starts = 0;
  for (auto& ref : board->_chipList) {
    TalentPanelChip* chip = ref.get();
    ASSERT_NE(chip, nullptr);
    // The save knows a bought cell by its index, so two cells sharing one could not be told apart
    // there. insert reports false in second for an index already seen.
    EXPECT_TRUE(indices.insert(chip->_index).second) << "duplicate cell index " << chip->_index;
    types.insert(chip->_talentType);
    if (chip->_talentType == TalentType::Start) ++starts;
    for (auto& next : chip->_nextList) {
      ASSERT_NE(next.get(), nullptr);
      bool back = false;  // neighbours know each other
      // Looks for this cell in the neighbour's own list, since a link must be entered at both
      // ends, as Link does for hand-built cells.
      for (auto& n : next->_nextList) back = back || n.get() == chip;
      EXPECT_TRUE(back) << chip->_index << " -> " << next->_index;
    }
  }
  EXPECT_EQ(starts, 1);
  // Checked in this direction alone: a table row needs a cell, while a cell without a row, such as
  // a gap, is allowed.
  for (const auto& row : MasterDataManager::Instance()->talent.List)
    EXPECT_TRUE(types.count(row.talentType)) << "no cell for talent " << static_cast<int>(row.talentType);
}

TEST_F(TalentBoardTest, BuyingThroughTheBoardStoresAtOnceAndRelabelsTheButton) {
  ASSERT_TRUE(engine::Scenes::LoadNow("Home"));
  engine::Application::Frame();
  auto* board = engine::World::Get().FindObjectOfType<TalentPanel>(true);
  ASSERT_NE(board, nullptr);
  board->transform()->parent()->gameObject()->SetActive(true);  // its tab is shown
  TalentPanelChip* first = nullptr;  // a cell touching the start
  // Picks the first match in list order. Start and gaps are ruled out because the chosen cell's
  // price is read through Master() below, and a gap has no row to read it from.
  for (auto& ref : board->_chipList)
    if (ref->_talentType != TalentType::Start && ref->_talentType != TalentType::None && ref->IsGetNext() && !first)
      first = ref.get();
  ASSERT_NE(first, nullptr);
  // The 5 on top must be left over afterwards, which shows that exactly the price was taken.
  User().Gold = first->Master()->cost + 5;
  board->Select(first);
  EXPECT_EQ(board->_getButtonText->get_text(), "獲 得");
  ASSERT_TRUE(board->_getButton->Click({}));
  EXPECT_TRUE(first->IsGet());
  EXPECT_EQ(User().Gold, 5);
  EXPECT_EQ(board->_getButtonText->get_text(), "獲得済み");
  EXPECT_FALSE(board->_getButton->interactable);
  EXPECT_TRUE(board->_getEffect->activeSelf());

  // What was stored survives a restart of the save manager.
  const std::string stored = engine::Preferences::Get().GetString("SaveKey", "");
  EXPECT_NE(stored.find("\"GetTalentIndexList\""), std::string::npos);
  EXPECT_NE(stored.find(std::to_string(first->_index)), std::string::npos);
}

TEST_F(TalentBoardTest, TheTutorialPlaysOnEachShowingUntilItIsReadToTheEnd) {
  ASSERT_TRUE(engine::Scenes::LoadNow("Home"));
  engine::Application::Frame();
  auto* page = engine::World::Get().FindObjectOfType<TalentPage>(true);
  ASSERT_NE(page, nullptr);

  page->OnTabShow();
  ASSERT_TRUE(Story::IsPlaying());
  Story* story = engine::World::Get().FindObjectOfType<Story>();
  ASSERT_NE(story, nullptr);
  // Destroying the story cuts it off before its end, so the flag must stay false and the next
  // showing must play it again.
  engine::World::Get().Destroy(story->gameObject());  // left before the end
  engine::Application::Frame();
  EXPECT_FALSE(User().TutorialTalent);

  page->OnTabShow();
  // The story removes itself once read to the end: ask it only while it lives.
  engine::Ref<Story> reading = engine::World::Get().FindObjectOfType<Story>();
  ASSERT_TRUE(reading);
  // The limit of 40 taps makes a story that never ends fail the test instead of hanging it. The
  // reference is tested before IsFinished because the story may have removed itself during the
  // half second after a tap.
  for (int i = 0; i < 40 && reading && !reading->IsFinished(); ++i) {
    reading->Next();
    RunSeconds(0.5);
  }
  EXPECT_TRUE(User().TutorialTalent);
  // Gives the finished story time to go, so that IsPlaying below can only speak of a newly started
  // one.
  RunSeconds(1.0);
  page->OnTabShow();
  EXPECT_FALSE(Story::IsPlaying());
}

}  // namespace
}  // namespace pomra
