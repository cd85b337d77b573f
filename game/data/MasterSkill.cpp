#include "game/data/MasterSkill.h"

#include "game/frame/EnumNames.h"

namespace pomra {

int MasterSkillEntity::GetBodyPartsId(int modelPart) const {
  switch (modelPart) {
    case 0:
      return bodyId;
    case 1:
      return hairId;
    case 2:
      return topId;
    case 3:
      return bottomId;
    default:
      return 0;
  }
}

const MasterSkillEntity* MasterSkill::Get(SkillType type) const {
  auto it = _dic.find(type);
  return it == _dic.end() ? nullptr : &List[it->second];
}

bool MasterSkill::CreateDic(std::vector<std::string>& errors) {
  _dic.clear();
  for (size_t i = 0; i < List.size(); ++i) {
    auto [it, added] = _dic.emplace(List[i].skillType, i);
    if (!added) {
      errors.push_back(RowError(i, "skillType",
                                "duplicate key " + std::to_string(static_cast<int>(List[i].skillType)) + " (" +
                                    std::string(ToString(List[i].skillType)) + "), first in rows[" +
                                    std::to_string(it->second) + "]"));
      _dic.clear();
      return false;
    }
  }
  return true;
}

}  // namespace pomra
