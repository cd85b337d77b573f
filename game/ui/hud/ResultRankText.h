#pragma once
// One line of the result: a value and its rank.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/frame/Enums.h"

namespace pomra {

class ResultRankText : public engine::Behaviour {
  ENGINE_COMPONENT(ResultRankText)
 public:
  void Serialize(engine::Archive& ar) override { ar("_valueText", _valueText)("_rank", _rank); }
  void Set(const std::string& valueText, ClearRank rank);

  engine::Ref<engine::ui::Text> _valueText;
  engine::Ref<engine::ui::Text> _rank;
};

}  // namespace pomra
