/*
 * Polls the saved gold every frame and formats it for the label only when it differs from the last
 * value seen.
 */
#include "game/ui/kit/Money.h"

#include "game/data/SaveDataManager.h"

namespace pomra {

std::string Money::FormatGold(int64_t gold) {
  const bool negative = gold < 0;
  // Unsigned so that the most negative value has a magnitude too.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(gold) : static_cast<uint64_t>(gold);
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 gets one with 6 left
    // and one with 3 left. Skipping i = 0 keeps 123456 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

void Money::Update() {
  const int64_t gold = SaveDataManager::Data().User.Gold;
  if (gold == _prevValue) return;
  _prevValue = gold;
  if (engine::ui::Text* text = _text.get()) text->set_text(FormatGold(gold));
}

}  // namespace pomra
