#pragma once
// The area list of one chapter: one button per area of the stage table, the
// tutorial first on chapter 1.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"
#include "game/ui/home/ChapterListButton.h"

namespace pomra {

class MasterStage;

class ChapterListUI : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(ChapterListUI)
 public:
  engine::Ref<engine::GameObject> _root;  // the layout parent of the buttons
  std::string _buttonBase = "Prefabs/UI/Home/ChapterListButton";  // the button's template

  void Serialize(engine::Archive& ar) override { ar("_root", _root)("_buttonBase", _buttonBase); }

  void Create(int chapter);

  const std::vector<engine::Ref<ChapterListButton>>& Buttons() const { return _currentButtonList; }

  // The (chapter, area) pairs a chapter's list shows, in order.
  static std::vector<std::pair<int, int>> AreaList(const MasterStage& stage, int chapter);

 private:
  std::vector<engine::Ref<ChapterListButton>> _currentButtonList;
};

}  // namespace pomra
