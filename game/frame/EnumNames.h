#pragma once
// Names and value lists of the shared enumerations, for logs, tables and
// checks. Each list holds the declared values in declaration order.

#include <span>
#include <string_view>

#include "game/frame/Enums.h"

namespace pomra {

std::string_view ToString(SkillType v);
std::string_view ToString(ComboType v);
std::string_view ToString(ElementType v);
std::string_view ToString(TalentType v);
std::string_view ToString(StageSize v);
std::string_view ToString(ClearRank v);
std::string_view ToString(LoadingType v);

// Every declared value, in declaration order.
template <class E>
std::span<const E> EnumValues();

template <class E>
bool IsDefined(E v) {
  for (E e : EnumValues<E>())
    if (e == v) return true;
  return false;
}

}  // namespace pomra
