#pragma once
// A cleared run with its music; the leave button appears after 3 seconds of
// real time, whatever the game's time scale.

#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "game/ui/kit/DialogCommon.h"

namespace pomra {

class GameClearDialog : public DialogCommon {
  ENGINE_COMPONENT(GameClearDialog)
 public:
  static constexpr float BUTTON_DELAY = 3;  // seconds of real time

  void Serialize(engine::Archive& ar) override { ar("_buttonObj", _buttonObj); }

  static GameClearDialog* Open();
  void Awake() override;
  void Close();
  bool IsButtonShown() const;

  engine::Ref<engine::GameObject> _buttonObj;  // the leave button

 private:
  bool _closed = false;
};

}  // namespace pomra
