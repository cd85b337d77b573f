#pragma once
// The home screen's gold counter: rewrites its text only when the saved gold
// changes, with thousands separated by commas.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

namespace pomra {

class Money : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(Money)
 public:
  engine::Ref<engine::ui::Text> _text;

  void Serialize(engine::Archive& ar) override { ar("_text", _text); }
  void Update() override;

  // 1234567 -> "1,234,567"; negative values keep their sign.
  static std::string FormatGold(int64_t gold);

 private:
  int64_t _prevValue = -1;
};

}  // namespace pomra
