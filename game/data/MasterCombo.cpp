/*
 * Gives a combo's skills and applies its multiplier, and finds combo rows by type through
 * positions in List.
 */
#include "game/data/MasterCombo.h"

#include "game/frame/Utils.h"

namespace pomra {

std::vector<SkillType> MasterComboEntity::GetSlots() const {
  return {skillType1, skillType2, skillType3, skillType4, skillType5, skillType6, skillType7, skillType8, skillType9};
}

const std::vector<SkillType>& MasterComboEntity::GetSkillList() const {
  // Built on first use and kept, so later changes to the slots do not show. None slots drop out
  // and the others keep their order.
  if (!_skillList) {
    std::vector<SkillType> list;
    for (SkillType s : GetSlots())
      if (s != SkillType::None) list.push_back(s);
    _skillList = std::move(list);
  }
  return *_skillList;
}

int MasterComboEntity::MulValue(int origin) const { return Utils::MulFloat(origin, value); }

const MasterComboEntity* MasterCombo::Get(ComboType type) const {
  auto it = _dic.find(type);
  return it == _dic.end() ? nullptr : &List[it->second];
}

bool MasterCombo::CreateDic(std::vector<std::string>& errors) {
  _dic.clear();
  // A repeated comboType is not reported: the later row takes over the key.
  for (size_t i = 0; i < List.size(); ++i) _dic[List[i].comboType] = i;
  return true;
}

}  // namespace pomra
