#pragma once
// The credits: a text shipped with the game, shown whole.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/ButtonCommon.h"
#include "game/ui/kit/DialogCommon.h"

namespace pomra {

class Credit : public DialogCommon {
  ENGINE_COMPONENT(Credit)
 public:
  std::string _credit = "Text/Credit";  // the text resource
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<ButtonCommon> _closeButton;

  void Serialize(engine::Archive& ar) override { ar("_credit", _credit)("_text", _text)("_closeButton", _closeButton); }

  void OnEnable() override;
  void Start() override;
  void Close() { OnClose(); }
};

}  // namespace pomra
