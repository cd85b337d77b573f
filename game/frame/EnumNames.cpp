/*
 * Generates the name lookup and value list of seven enumerations by expanding each list macro
 * twice, once into switch cases and once into array elements.
 */
#include "game/frame/EnumNames.h"

namespace pomra {

// Names and value lists, expanded from the one list of each enumeration in
// Enums.h.
#define POMRA_NAME_CASE(name, value) \
  case E::name:                      \
    return #name;
#define POMRA_VALUE(name, value) E::name,
// A number outside the list matches no case and gives "?". Two entries with the same number would
// not compile, being duplicate cases. The array is static, so the returned span stays valid after
// the call.
#define POMRA_DEFINE_ENUM_NAMES(Type, LIST)             \
  std::string_view ToString(Type v) {                   \
    using E = Type;                                     \
    switch (v) { LIST(POMRA_NAME_CASE) }                \
    return "?";                                         \
  }                                                     \
  template <>                                           \
  std::span<const Type> EnumValues<Type>() {            \
    using E = Type;                                     \
    static constexpr E kValues[] = {LIST(POMRA_VALUE)}; \
    return kValues;                                     \
  }

// An enumeration declared in EnumNames.h needs its line here, or its uses fail to link.
POMRA_DEFINE_ENUM_NAMES(SkillType, POMRA_SKILL_TYPES)
POMRA_DEFINE_ENUM_NAMES(ComboType, POMRA_COMBO_TYPES)
POMRA_DEFINE_ENUM_NAMES(ElementType, POMRA_ELEMENT_TYPES)
POMRA_DEFINE_ENUM_NAMES(TalentType, POMRA_TALENT_TYPES)
POMRA_DEFINE_ENUM_NAMES(StageSize, POMRA_STAGE_SIZES)
POMRA_DEFINE_ENUM_NAMES(ClearRank, POMRA_CLEAR_RANKS)
POMRA_DEFINE_ENUM_NAMES(LoadingType, POMRA_LOADING_TYPES)

#undef POMRA_DEFINE_ENUM_NAMES
#undef POMRA_VALUE
#undef POMRA_NAME_CASE

}  // namespace pomra
