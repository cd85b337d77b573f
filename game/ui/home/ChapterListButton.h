#pragma once
// One area of the chapter's list: its label, cleared mark and stars from the
// clear record; an open area starts a run when clicked.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"
#include "game/frame/Enums.h"
#include "game/ui/kit/ButtonCommon.h"

namespace pomra {

struct SaveStageClearData;

class ChapterListButton : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(ChapterListButton)
 public:
  engine::Color EnableStarColor{255 / 255.0f, 200 / 255.0f, 28 / 255.0f, 1};
  engine::Color DisableStarColor{55 / 255.0f, 94 / 255.0f, 156 / 255.0f, 1};
  engine::Color EnableTextColor{202 / 255.0f, 229 / 255.0f, 252 / 255.0f, 1};
  engine::Ref<ButtonCommon> _button;
  engine::Ref<engine::GameObject> _starRoot;  // its children are the star texts
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::GameObject> _clear;

  void Serialize(engine::Archive& ar) override {
    ar("EnableStarColor", EnableStarColor)("DisableStarColor", DisableStarColor)("EnableTextColor", EnableTextColor)(
        "_button", _button)("_starRoot", _starRoot)("_text", _text)("_clear", _clear);
  }

  void Initialize(int chapter, int area);

  int Chapter() const { return _chapter; }
  int Area() const { return _area; }

  // "チュートリアル" for the tutorial chapter, "エリア c - a" otherwise.
  static std::string Label(int chapter, int area);
  // Area 1 and every area with a record are open; any other area opens once
  // the one before it is cleared.
  static bool IsOpen(const SaveStageClearData& clear, int chapter, int area);
  // Whether the area's first floor ships with this build: the tables list
  // areas whose floors come later, and starting one would end at once.
  static bool HasFloors(int chapter, int area);
  // Lit stars for a recorded rank: B 1, A 2, S 3, otherwise none.
  static int StarNum(ClearRank rank);

 private:
  void StartRun();

  int _chapter = 0;
  int _area = 0;
};

}  // namespace pomra
