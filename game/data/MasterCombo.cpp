#include "game/data/MasterCombo.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace pomra {

int MulDecimal7(int origin, float value) {
  // "%.6e" gives the value rounded to 7 significant digits: d.dddddde±x.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
  const char* p = buf;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  long long mantissa = 0;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + (*p - '0');
  if (*p != 'e') return 0;  // inf or nan
  int shift = std::atoi(p + 1) - 6;
  if (negative) mantissa = -mantissa;

  long long product = static_cast<long long>(origin) * mantissa;  // < 2^55, no overflow
  if (shift >= 0) {
    for (int i = 0; i < shift && product != 0; ++i) {
      if (product > std::numeric_limits<int>::max() || product < std::numeric_limits<int>::min()) break;
      product *= 10;
    }
  } else {
    for (int i = 0; i < -shift && product != 0; ++i) product /= 10;  // truncates toward zero
  }
  if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

std::vector<SkillType> MasterComboEntity::GetSlots() const {
  return {skillType1, skillType2, skillType3, skillType4, skillType5, skillType6, skillType7, skillType8, skillType9};
}

const std::vector<SkillType>& MasterComboEntity::GetSkillList() const {
  if (!_skillList) {
    std::vector<SkillType> list;
    for (SkillType s : GetSlots())
      if (s != SkillType::None) list.push_back(s);
    _skillList = std::move(list);
  }
  return *_skillList;
}

int MasterComboEntity::MulValue(int origin) const { return MulDecimal7(origin, value); }

const MasterComboEntity* MasterCombo::Get(ComboType type) const {
  auto it = _dic.find(type);
  return it == _dic.end() ? nullptr : &List[it->second];
}

bool MasterCombo::CreateDic(std::vector<std::string>& errors) {
  _dic.clear();
  for (size_t i = 0; i < List.size(); ++i) _dic[List[i].comboType] = i;
  return true;
}

}  // namespace pomra
