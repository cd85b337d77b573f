/*
 * Turns a chapter and area into one list entry. Initialize reads the clear record and sets the
 * label, cleared mark, click action and stars from it. StartRun later uses the stored pair to
 * enter the stage scene at floor 1.
 */
#include "game/ui/home/ChapterListButton.h"

#include <memory>

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/GameDefine.h"
#include "game/frame/SceneManager.h"
#include "game/stage/StageLoader.h"
#include "game/stage/StageSceneInfo.h"

namespace pomra {

std::string ChapterListButton::Label(int chapter, int area) {
  if (chapter == 0) return "チュートリアル";
  return "エリア " + std::to_string(chapter) + " - " + std::to_string(area);
}

// A record opens its area even if the area was not cleared. With only 2-1 recorded and cleared,
// 2-2 is open and 2-3 is not.
bool ChapterListButton::IsOpen(const SaveStageClearData& clear, int chapter, int area) {
  if (clear.Get(chapter, area) || area == 1) return true;
  return clear.IsClear(chapter, area - 1);
}

bool ChapterListButton::HasFloors(int chapter, int area) {
  return engine::Resources::Load<engine::TextAsset>("Scenes/" + StageLoader::SceneName(chapter, area, 1)) != nullptr;
}

int ChapterListButton::StarNum(ClearRank rank) {
  switch (rank) {
    case ClearRank::B: return 1;
    case ClearRank::A: return 2;
    case ClearRank::S: return 3;
    default: return 0;
  }
}

void ChapterListButton::Initialize(int chapter, int area) {
  _chapter = chapter;
  _area = area;
  const SaveStageClearData& clear = SaveDataManager::Data().StageClear;
  if (engine::ui::Text* text = _text.get()) text->set_text(Label(chapter, area));

  const bool open = IsOpen(clear, chapter, area) && HasFloors(chapter, area);
  if (engine::GameObject* mark = _clear.get()) mark->SetActive(clear.IsClear(chapter, area));

  if (ButtonCommon* button = _button.get()) {
    button->SetInteractableWithColor(open, false, false);
    // A closed entry gets an empty callback, so a StartRun set by an earlier Initialize does not
    // stay attached.
    button->SetClickCallback(open ? std::function<void()>([this] { StartRun(); }) : std::function<void()>());
  }
  if (open) {
    if (engine::ui::Text* text = _text.get()) text->color = EnableTextColor;
  }

  const auto* record = clear.Get(chapter, area);
  const int lit = record ? StarNum(record->Rank) : 0;
  if (engine::GameObject* root = _starRoot.get()) {
    engine::Transform* t = root->transform();
    // Child order decides which stars light up: rank A gives lit = 2, so children 0 and 1 are lit.
    // A child without a Text still uses up its index.
    for (int i = 0; i < t->childCount(); ++i) {
      if (auto* star = t->GetChild(i)->gameObject()->GetComponent<engine::ui::Text>())
        star->color = i < lit ? EnableStarColor : DisableStarColor;
    }
  }
}

void ChapterListButton::StartRun() {
  SceneManager::Instance()->ChangeScene(SceneName::STAGE, std::make_shared<StageSceneInfo>(_chapter, _area, 1));
}

}  // namespace pomra
