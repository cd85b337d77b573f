#pragma once
// The shipped master tables, loaded once per test, with rows a test may
// retune to the numbers of an example; and the heroine's numbers built on
// them with a chosen set of talents and skills.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/MasterTables.h"
#include "game/data/SaveUserData.h"
#include "game/player/PlayerParams.h"

namespace pomra::testing {

class HeroineTables {
 public:
  HeroineTables() {
    const char* assets = std::getenv("POMRA_ASSETS");
    std::vector<std::string> errors;
    _ok = _tables.Load(MasterFileLoader(assets ? assets : "assets"), errors);
    if (!_ok) ADD_FAILURE() << (errors.empty() ? "tables failed" : errors.front());
  }

  MasterTables& tables() { return _tables; }

  void SetSkillValue(SkillType type, float value) {
    for (auto& row : _tables.skill.List)
      if (row.skillType == type) row.value = value;
  }
  void SetComboValue(ComboType type, float value) {
    for (auto& row : _tables.combo.List)
      if (row.comboType == type) row.value = value;
  }
  void SetTalentValue(TalentType type, int value) {
    for (auto& row : _tables.talent.List)
      if (row.talentType == type) row.value = value;
  }

  // The heroine's numbers with `talents` owned and `skills` taken (each
  // entry one level).
  std::unique_ptr<PlayerParams> Params(const std::vector<TalentType>& talents = {},
                                       const std::vector<SkillType>& skills = {}) {
    SaveUserData user;
    user.GetTalentTypeList = talents;
    auto params = std::make_unique<PlayerParams>(_tables, user);
    for (SkillType s : skills) params->AddSkillLevel(s, 1);
    return params;
  }

 private:
  MasterTables _tables;
  bool _ok = false;
};

}  // namespace pomra::testing
