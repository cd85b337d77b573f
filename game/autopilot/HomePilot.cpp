/*
 * Spends at most one tap a frame on the home screen, so each errand is spread over many calls of
 * Step. Every call looks at the screen afresh and takes the next tap that is due: a story page, an
 * opening dialog, a tab, a talent cell, the buy button, the play button or an area. The one thing
 * remembered between calls is _shopping, which holds back the start of a run until Shop has bought
 * something or found nothing to buy.
 */
#include "game/autopilot/HomePilot.h"

#include "engine/core/World.h"
#include "game/autopilot/PilotInput.h"
#include "game/autopilot/StagePilot.h"
#include "game/data/MasterTalent.h"
#include "game/ui/home/AreaOpeningDialog.h"
#include "game/ui/home/ChapterSelect.h"
#include "game/ui/home/HomeUI.h"
#include "game/ui/home/TalentPanel.h"
#include "game/ui/kit/TabGroup.h"
#include "game/ui/kit/UILock.h"

namespace pomra {

namespace {

enum TabIndex { HOME_TAB = 0, TALENT_TAB = 1 };

TabGroup* Tabs() { return engine::World::Get().FindObjectOfType<TabGroup>(); }

// Taps a tab unless it is shown; true when it is shown already.
bool ShowTab(PilotInput& input, int index) {
  TabGroup* tabs = Tabs();
  // A screen without a tab group counts as shown, so the callers go on instead of waiting for a
  // tab that cannot come.
  if (!tabs || tabs->SelectedIndex() == index) return true;
  if (index < static_cast<int>(tabs->_tabs.size()))
    if (Tab* tab = tabs->_tabs[static_cast<size_t>(index)].get()) input.TapElement(tab->gameObject());
  return false;
}

// The cheapest cell the gold buys that a player can see on the board.
TalentPanelChip* CheapestBuyable(const TalentPanel& board) {
  TalentPanelChip* best = nullptr;
  for (const auto& ref : board._chipList) {
    TalentPanelChip* chip = ref.get();
    if (!chip || !chip->CanGet()) continue;
    // The strict comparison keeps the first of equal prices: with costs 300, 200 and 200 the
    // second cell wins, so the choice stays the same from frame to frame.
    if (!best || chip->Master()->cost < best->Master()->cost) best = chip;
  }
  return best;
}

}  // namespace

void HomePilot::Step(PilotInput& input, bool done) {
  // The story test comes before Ready() because it does its own tapping and holds back everything
  // behind the story, even between two taps.
  if (!HomeUI::HasInstance() || TapThroughStory(input) || !input.Ready() || UILock::IsLock()) return;
  if (auto* opening = engine::World::Get().FindObjectOfType<AreaOpeningDialog>()) {
    if (ButtonCommon* ok = opening->_button.get()) input.TapElement(ok->gameObject());
    return;
  }
  if (_shopping && Shop(input)) return;
  if (!done) StartNewestArea(input);
}

bool HomePilot::Shop(PilotInput& input) {
  TalentPanel* board = HomeUI::Instance()->_talent.get();
  TalentPanelChip* chip = board ? CheapestBuyable(*board) : nullptr;
  // Nothing affordable ends the visit's shopping, and false lets Step go on to the area in the
  // same frame.
  if (!chip) {
    _shopping = false;
    return false;
  }
  if (!ShowTab(input, TALENT_TAB)) return true;
  // The buy button acts on the board's current cell, so the cell is tapped first and a later call,
  // once Current() has followed, gets to the button.
  if (board->Current() != chip) {
    input.TapElement(chip->gameObject());
    return true;
  }
  if (ButtonCommon* buy = board->_getButton.get(); buy && buy->IsInteractable()) {
    input.TapElement(buy->gameObject());
    _shopping = false;  // one talent per visit
    return true;
  }
  _shopping = false;
  return false;
}

void HomePilot::StartNewestArea(PilotInput& input) {
  if (!ShowTab(input, HOME_TAB)) return;
  ChapterSelect* chapters = HomeUI::Instance()->_chapterSelect.get();
  if (!chapters) return;
  if (!chapters->IsAreaListOpen()) {
    if (ButtonCommon* play = chapters->_playButton.get()) input.TapElement(play->gameObject());
    return;
  }
  ChapterListUI* list = chapters->_listUI.get();
  if (!list) return;
  const ChapterListButton* newest = nullptr;
  // The last pressable button wins, so the newest area is found only as long as Buttons() runs
  // from old to new.
  for (const auto& ref : list->Buttons())
    if (ref.get() && ref->_button.get() && ref->_button->IsInteractable()) newest = ref.get();
  if (newest) input.TapElement(newest->_button->gameObject());
}

}  // namespace pomra
