/*
 * Checks the home screen's chapter and area selection against progress written straight into the
 * save data. The first tests call the static rules directly: which areas are open, which chapters
 * can be played and in which order areas are listed. The others fill in the save, load the Home
 * scene and read buttons, texts and the next scene's info from the live objects. The save has to
 * be set before the scene loads, because the screen is built from it at that point.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/data/EscapedText.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/SceneManager.h"
#include "game/stage/StageSceneInfo.h"
#include "game/ui/home/AreaOpeningDialog.h"
#include "game/ui/home/ChapterListButton.h"
#include "game/ui/home/ChapterListUI.h"
#include "game/ui/home/ChapterSelect.h"
#include "game/ui/home/HomeUI.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

class ChapterSelectTest : public testing::GameUiTest {
 protected:
  bool WithSounds() const override { return false; }
  void SetUp() override {
    GameUiTest::SetUp();
    // An area without floors stays shut whatever the save says, so each one gets a stub before the
    // opening rules can be seen on the buttons.
    WriteFloorStubsForEveryArea();
  }

  SaveData& Data() { return SaveDataManager::Data(); }
  const MasterStage& Stage() { return MasterDataManager::Instance()->stage; }

  // Every area of a chapter cleared with rank C.
  void ClearChapter(int chapter) {
    // Rank C earns no star but counts as cleared, so this is the least that opens what comes next.
    for (int area = 1; area <= Stage().GetAreaNum(chapter); ++area)
      Data().StageClear.Update(chapter, area, 1, ClearRank::C);
  }

  ChapterSelect* ShowHome() {
    // These are EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
    // returns a value. Callers check the pointer themselves before using it.
    EXPECT_TRUE(engine::Scenes::LoadNow("Home"));
    // One frame lets the newly loaded objects start before anything is read from them.
    engine::Application::Frame();
    auto* select = engine::World::Get().FindObjectOfType<ChapterSelect>();
    EXPECT_NE(select, nullptr);
    return select;
  }
};

TEST_F(ChapterSelectTest, AreaButtonRules) {
  Data().StageClear.Update(1, 1, 8, ClearRank::S);
  Data().StageClear.Update(1, 3, 8, ClearRank::C);  // a record without the area before it
  // An area is open when it is area 1, has a record of its own, or follows an area that has one.
  // The gap at area 2 tests the last two apart: area 3 opens by its own record and area 4 by area
  // 3's.
  const SaveStageClearData& clear = Data().StageClear;
  struct Case {
    int chapter, area;
    bool open;
  } cases[] = {
      {0, 1, true},   // the tutorial is area 1 of its chapter
      {1, 1, true},   // cleared
      {1, 2, true},   // the area before it is cleared
      {1, 3, true},   // has a record of its own
      {1, 4, true},   // area 3 is cleared
      {1, 5, false},  // area 4 is not
      {2, 1, true},   // area 1 of any chapter
      {2, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChapterListButton::IsOpen(clear, c.chapter, c.area), c.open) << c.chapter << "-" << c.area;

  // Areas the tables list before their floors are made stay shut.
  EXPECT_TRUE(ChapterListButton::HasFloors(0, 1));
  EXPECT_TRUE(ChapterListButton::HasFloors(1, 1));
  EXPECT_FALSE(ChapterListButton::HasFloors(1, 99));

  EXPECT_EQ(ChapterListButton::Label(0, 1), "チュートリアル");
  EXPECT_EQ(ChapterListButton::Label(2, 3), "エリア 2 - 3");
  EXPECT_EQ(ChapterListButton::StarNum(ClearRank::S), 3);
  EXPECT_EQ(ChapterListButton::StarNum(ClearRank::A), 2);
  EXPECT_EQ(ChapterListButton::StarNum(ClearRank::B), 1);
  EXPECT_EQ(ChapterListButton::StarNum(ClearRank::C), 0);
  EXPECT_EQ(ChapterListButton::StarNum(ClearRank::None), 0);
}

TEST_F(ChapterSelectTest, ChaptersOpenOneByOneAsTheLastAreaBeforeThemIsCleared) {
  int last = 0;
  // With nothing cleared the list still holds chapter 1, so it is never empty for a new player.
  // `last` comes back as the highest chapter in the tables, here 3, whatever the save says.
  EXPECT_EQ(ChapterSelect::BuildPlayableList(Stage(), Data().StageClear, last), (std::vector<int>{1}));
  EXPECT_EQ(last, 3);

  // Every area but the last of chapter 1: still only chapter 1.
  for (int area = 1; area < Stage().GetAreaNum(1); ++area) Data().StageClear.Update(1, area, 1, ClearRank::S);
  EXPECT_EQ(ChapterSelect::BuildPlayableList(Stage(), Data().StageClear, last), (std::vector<int>{1}));

  ClearChapter(1);
  EXPECT_EQ(ChapterSelect::BuildPlayableList(Stage(), Data().StageClear, last), (std::vector<int>{1, 2}));
  ClearChapter(2);
  ClearChapter(3);  // the last chapter opens nothing further
  EXPECT_EQ(ChapterSelect::BuildPlayableList(Stage(), Data().StageClear, last), (std::vector<int>{1, 2, 3}));
}

// The tutorial is stored as chapter 0, area 1, but shown at the head of chapter 1, which makes
// that list one longer than its area count. In chapter 1's list an area's number is therefore also
// its index; chapter 2 has no such extra entry.
TEST_F(ChapterSelectTest, ChapterOneListsTheTutorialFirst) {
  const auto list = ChapterListUI::AreaList(Stage(), 1);
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[0], (std::pair<int, int>{0, 1}));
  EXPECT_EQ(list[1], (std::pair<int, int>{1, 1}));
  EXPECT_EQ(static_cast<int>(list.size()), 1 + Stage().GetAreaNum(1));
  EXPECT_EQ(ChapterListUI::AreaList(Stage(), 2).front(), (std::pair<int, int>{2, 1}));
}

TEST_F(ChapterSelectTest, ANewPlayerSeesChapterOneWithoutPagingAndOnlyTwoOpenAreas) {
  ChapterSelect* select = ShowHome();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->CurrentChapter(), 1);
  // With a single playable chapter there is nowhere to page to, so both arrows are hidden.
  EXPECT_FALSE(select->_buttonLeft->gameObject()->activeSelf());
  EXPECT_FALSE(select->_buttonRight->gameObject()->activeSelf());
  EXPECT_FALSE(select->IsAreaListOpen());
  EXPECT_FALSE(select->_messageText->get_text().empty());  // she says a line at once

  select->_playButton->Click({});
  EXPECT_TRUE(select->IsAreaListOpen());
  const auto& buttons = select->_listUI->Buttons();
  ASSERT_GE(buttons.size(), 3u);
  EXPECT_EQ(buttons[0]->_text->get_text(), "チュートリアル");
  EXPECT_EQ(buttons[1]->_text->get_text(), "エリア 1 - 1");
  EXPECT_TRUE(buttons[0]->_button->interactable);
  EXPECT_TRUE(buttons[1]->_button->interactable);
  // Index 2 is area 1-2, which stays shut until 1-1 has a record.
  EXPECT_FALSE(buttons[2]->_button->interactable);
  EXPECT_FALSE(buttons[0]->_clear->activeSelf());
  EXPECT_TRUE(Data().User.OpenChapterList.empty());  // nothing announced before chapter 1 is cleared
}

TEST_F(ChapterSelectTest, AnOpenAreaStartsItsRunFromFloorOne) {
  ChapterSelect* select = ShowHome();
  ASSERT_NE(select, nullptr);
  select->_playButton->Click({});
  // Index 1 is area 1-1, as the tutorial takes index 0. The click reports whether the button took
  // it, which is how the closed area is told apart at the end.
  ASSERT_TRUE(select->_listUI->Buttons()[1]->_button->Click({}));
  ASSERT_TRUE(SceneManager::HasInstance());
  auto info = SceneManager::Instance()->GetSceneInfo<StageSceneInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Chapter(), 1);
  EXPECT_EQ(info->Area(), 1);
  EXPECT_EQ(info->Floor(), 1);
  EXPECT_FALSE(info->IsPause());
  // A closed area does nothing.
  EXPECT_FALSE(select->_listUI->Buttons()[2]->_button->Click({}));
}

TEST_F(ChapterSelectTest, ClearStarsAndMarksFollowTheRecordedRank) {
  Data().StageClear.Update(1, 1, 8, ClearRank::A);
  Data().StageClear.Update(1, 2, 8, ClearRank::C);
  ChapterSelect* select = ShowHome();
  ASSERT_NE(select, nullptr);
  // The buttons can be read without opening the list first, since they are already built when the
  // home screen is up.
  const auto& buttons = select->_listUI->Buttons();
  ASSERT_GE(buttons.size(), 4u);
  // Counts stars by colour, since every star object is present and a lit one differs only in being
  // drawn in EnableStarColor. Rank A gives 2.
  auto litStars = [](ChapterListButton* b) {
    int lit = 0;
    engine::Transform* stars = b->_starRoot->transform();
    for (int i = 0; i < stars->childCount(); ++i)
      if (stars->GetChild(i)->gameObject()->GetComponent<engine::ui::Text>()->color == b->EnableStarColor) ++lit;
    return lit;
  };
  EXPECT_EQ(litStars(buttons[1].get()), 2);
  EXPECT_TRUE(buttons[2]->_clear->activeSelf());  // rank C: cleared, no star
  EXPECT_EQ(litStars(buttons[2].get()), 0);
  EXPECT_TRUE(buttons[3]->_button->interactable);  // area 3 opened by area 2's clear
}

TEST_F(ChapterSelectTest, PagingWrapsAndANewChapterIsAnnouncedOnce) {
  ClearChapter(1);
  ClearChapter(2);
  ChapterSelect* select = ShowHome();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->PlayableChapters(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(select->_buttonRight->gameObject()->activeSelf());
  // Chapters 2 and 3 are both newly open, but only the furthest is announced and noted. The saved
  // list is what keeps the next visit quiet.
  EXPECT_EQ(Data().User.OpenChapterList, (std::vector<int>{3}));
  EXPECT_NE(engine::World::Get().FindObjectOfType<AreaOpeningDialog>(), nullptr);

  // The two page turns follow each other without a frame between them, so the chapter number has
  // to change at once and not when the slide ends.
  select->PageBack();  // from the first to the last
  EXPECT_EQ(select->CurrentChapter(), 3);
  select->PageForward();
  EXPECT_EQ(select->CurrentChapter(), 1);
  RunSeconds(1.0);
  EXPECT_FALSE(UILock::IsLock());  // the name slide gave its lock back

  // The next visit announces nothing.
  ASSERT_TRUE(engine::Scenes::LoadNow("Home"));
  engine::Application::Frame();
  EXPECT_EQ(engine::World::Get().FindObjectOfType<AreaOpeningDialog>(), nullptr);
  EXPECT_EQ(Data().User.OpenChapterList, (std::vector<int>{3}));
}

TEST_F(ChapterSelectTest, TheLastChapterPlayedIsShownFirstWhenStillPlayable) {
  ClearChapter(1);
  Data().User.LastChapter = 2;
  ChapterSelect* select = ShowHome();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->CurrentChapter(), 2);

  // Only chapter 1 is cleared, so the playable chapters are 1 and 2, and a remembered 3 falls back
  // to the first.
  Data().User.LastChapter = 3;  // not open: chapter 1
  ASSERT_TRUE(engine::Scenes::LoadNow("Home"));
  engine::Application::Frame();
  select = engine::World::Get().FindObjectOfType<ChapterSelect>();
  EXPECT_EQ(select->CurrentChapter(), 1);
}

TEST_F(ChapterSelectTest, HerLineFitsTheFurthestAreaCleared) {
  Data().StageClear.Update(0, 1, 4, ClearRank::S);
  Data().StageClear.Update(1, 1, 8, ClearRank::B);
  Data().StageClear.Update(1, 2, 8, ClearRank::C);
  ChapterSelect* select = ShowHome();
  ASSERT_NE(select, nullptr);
  // Every line she says here is one of the lines for chapter 1 area 2.
  std::set<std::string> lines;
  // The table keeps line breaks in escaped form while the label shows real ones, so the rows are
  // unescaped before they are compared.
  for (const auto& row : MasterDataManager::Instance()->homeMessage.List)
    if (row.chapter == 1 && row.area == 2) lines.insert(UnescapeLineBreaks(row.text));
  ASSERT_FALSE(lines.empty());
  // Several lines may fit the same area, so the message is played five times and each one must
  // come from the set.
  for (int i = 0; i < 5; ++i) {
    select->PlayMessage();
    EXPECT_TRUE(lines.count(select->_messageText->get_text())) << select->_messageText->get_text();
  }
}

TEST_F(ChapterSelectTest, TheHeroineWearsTheDressOfTheLastRun) {
  Data().User.LastModelHair = 3;
  Data().User.LastModelTop = -1;  // none recorded: her own stays
  Data().User.LastModelBottom = 2;
  ASSERT_NE(ShowHome(), nullptr);
  auto* home = HomeUI::Instance();
  ASSERT_NE(home->_playerViewer.get(), nullptr);
  PlayerControllerBase* heroine = home->_playerViewer->Player();
  ASSERT_NE(heroine, nullptr);
  using Parts = PlayerControllerBase::ModelParts;
  // Hair and bottom take the recorded ids 3 and 2, while the -1 for the top leaves part 1 in
  // place.
  EXPECT_EQ(heroine->GetPartsId(Parts::Hair), 3);
  EXPECT_EQ(heroine->GetPartsId(Parts::Top), 1);
  EXPECT_EQ(heroine->GetPartsId(Parts::Bottom), 2);
  // The picture on the chapter screen shows the viewer's own texture, so the dress checked above
  // is also the one the player sees there.
  EXPECT_EQ(home->_chapterSelect->_charaImage->texturePath, home->_playerViewer->Texture());
}

}  // namespace
}  // namespace pomra
