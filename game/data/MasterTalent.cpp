#include "game/data/MasterTalent.h"

#include "game/frame/EnumNames.h"

namespace pomra {

const MasterTalentEntity* MasterTalent::Get(TalentType type) const {
  auto it = _dic.find(type);
  return it == _dic.end() ? nullptr : &List[it->second];
}

bool MasterTalent::CreateDic(std::vector<std::string>& errors) {
  _dic.clear();
  for (size_t i = 0; i < List.size(); ++i) {
    auto [it, added] = _dic.emplace(List[i].talentType, i);
    if (!added) {
      errors.push_back(RowError(i, "talentType",
                                "duplicate key " + std::to_string(static_cast<int>(List[i].talentType)) + " (" +
                                    std::string(ToString(List[i].talentType)) + "), first in rows[" +
                                    std::to_string(it->second) + "]"));
      _dic.clear();
      return false;
    }
  }
  return true;
}

}  // namespace pomra
