/*
 * Rebuilds a chapter's buttons from the stage table: Create retires the old ones, then
 * instantiates and initializes one per pair from AreaList.
 */
#include "game/ui/home/ChapterListUI.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/ResourceManager.h"

namespace pomra {

// Matching rows keep the table's order. If chapter 1 has areas 1 and 2, the list is (0, 1), (1,
// 1), (1, 2).
std::vector<std::pair<int, int>> ChapterListUI::AreaList(const MasterStage& stage, int chapter) {
  std::vector<std::pair<int, int>> list;
  if (chapter == 1) list.emplace_back(0, 1);  // the tutorial can always be played again
  for (const auto& key : stage.GetChapterAreaList()) {
    if (key.Chapter == chapter) list.emplace_back(key.Chapter, key.Area);
  }
  return list;
}

void ChapterListUI::Create(int chapter) {
  for (auto& button : _currentButtonList) {
    if (ChapterListButton* b = button.get()) {
      // Out of the layout now; the object itself goes at the end of the frame.
      b->gameObject()->SetActive(false);
      engine::World::Get().Destroy(b->gameObject());
    }
  }
  // Emptied before the template check, so a failed load leaves no references to buttons already
  // handed over for destruction.
  _currentButtonList.clear();

  auto tmpl = ResourceManager::Load<engine::Template>(_buttonBase);
  engine::GameObject* root = _root.get();
  if (!tmpl || !root) {
    engine::Log::Error("ChapterListUI: no button template " + _buttonBase + " or no root");
    return;
  }
  for (const auto& [c, a] : AreaList(MasterDataManager::Instance()->stage, chapter)) {
    if (ChapterListButton* button = tmpl->Instantiate<ChapterListButton>(root->transform())) {
      button->Initialize(c, a);
      _currentButtonList.emplace_back(button);
    }
  }
}

}  // namespace pomra
