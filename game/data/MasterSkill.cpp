/*
 * Looks up skill rows through a map from skill type to position in List, and picks the dress part
 * id a row holds for a model part.
 */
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
      // Equal to the no-change id, so a part without a field reads as unchanged.
      return 0;
  }
}

const MasterSkillEntity* MasterSkill::Get(SkillType type) const {
  auto it = _dic.find(type);
  return it == _dic.end() ? nullptr : &List[it->second];
}

bool MasterSkill::CreateDic(std::vector<std::string>& errors) {
  return IndexByKey(
      "skillType", [](const MasterSkillEntity& row) { return row.skillType; }, _dic, errors);
}

}  // namespace pomra
