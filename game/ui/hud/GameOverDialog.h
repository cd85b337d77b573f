#pragma once
// The end of a run at zero hit points, one look per chapter, with its music.
// Its button leaves the run.

#include "engine/core/Ref.h"
#include "game/ui/kit/ButtonCommon.h"
#include "game/ui/kit/DialogCommon.h"

namespace pomra {

class GameOverDialog : public DialogCommon {
  ENGINE_COMPONENT(GameOverDialog)
 public:
  void Serialize(engine::Archive& ar) override { ar("_button", _button); }

  // The template of the chapter: "GameOverDialog001" for chapter 1.
  static GameOverDialog* Open(int chapter);
  static std::string TemplateName(int chapter);
  void Init();
  void Retire();

  engine::Ref<ButtonCommon> _button;
};

}  // namespace pomra
