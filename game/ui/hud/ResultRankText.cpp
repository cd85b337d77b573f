/*
 * Writes a value and its rank's name into two text fields, skipping a field that is not set.
 */
#include "game/ui/hud/ResultRankText.h"

#include "game/frame/EnumNames.h"

namespace pomra {

void ResultRankText::Set(const std::string& valueText, ClearRank rank) {
  if (engine::ui::Text* t = _valueText.get()) t->text = valueText;
  if (engine::ui::Text* t = _rank.get()) t->text = std::string(ToString(rank));
}

}  // namespace pomra
