#pragma once
// One row per combo: the skills that complete it and its multiplier.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Archive.h"
#include "game/data/EscapedText.h"
#include "game/data/MasterBase.h"
#include "game/frame/Enums.h"

namespace pomra {

struct MasterComboEntity {
  static constexpr int SKILL_SLOT_NUM = 9;

  ComboType comboType = ComboType::None;  // key
  std::string name;
  float value = 1;   // multiplier, applied through MulValue
  std::string text;  // backslash-n for line breaks
  // Members in display order; SkillType::None is an empty slot.
  SkillType skillType1 = SkillType::None;
  SkillType skillType2 = SkillType::None;
  SkillType skillType3 = SkillType::None;
  SkillType skillType4 = SkillType::None;
  SkillType skillType5 = SkillType::None;
  SkillType skillType6 = SkillType::None;
  SkillType skillType7 = SkillType::None;
  SkillType skillType8 = SkillType::None;
  SkillType skillType9 = SkillType::None;

  void Serialize(engine::Archive& ar) {
    ar.Required("comboType", comboType)("name", name)("value", value)("text", text)("skillType1", skillType1)(
        "skillType2", skillType2)("skillType3", skillType3)("skillType4", skillType4)("skillType5", skillType5)(
        "skillType6", skillType6)("skillType7", skillType7)("skillType8", skillType8)("skillType9", skillType9);
  }

  // The nine slots in order, empty ones included (for checks).
  std::vector<SkillType> GetSlots() const;
  // The filled slots in order; built on first use, the same list afterwards.
  const std::vector<SkillType>& GetSkillList() const;
  // origin x value in exact decimal arithmetic (value rounded to 7 significant
  // digits first), truncated toward zero: 100 x 1.15 is 115, not 114.
  int MulValue(int origin) const;
  const std::string& GetEscapedText() const { return _escapedText.Get(text); }

 private:
  EscapedTextCache _escapedText;
  mutable std::optional<std::vector<SkillType>> _skillList;
};

class MasterCombo : public MasterBase<MasterComboEntity> {
 public:
  static constexpr const char* NAME = "MasterCombo";
  // Null when the combo has no row; with two rows of one combo, the later one.
  const MasterComboEntity* Get(ComboType type) const;

 protected:
  bool CreateDic(std::vector<std::string>& errors) override;

 private:
  std::map<ComboType, size_t> _dic;
};

}  // namespace pomra
