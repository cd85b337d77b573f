/*
 * Finds a talent's row by its type through a map from type to position in List; a type without a
 * row gives null.
 */
#include "game/data/MasterTalent.h"

#include "game/frame/EnumNames.h"

namespace pomra {

const MasterTalentEntity* MasterTalent::Get(TalentType type) const {
  auto it = _dic.find(type);
  return it == _dic.end() ? nullptr : &List[it->second];
}

bool MasterTalent::CreateDic(std::vector<std::string>& errors) {
  return IndexByKey(
      "talentType", [](const MasterTalentEntity& row) { return row.talentType; }, _dic, errors);
}

}  // namespace pomra
