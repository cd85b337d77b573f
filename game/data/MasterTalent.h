#pragma once
// One row per talent kind: its effect value, price and texts.

#include <map>
#include <string>

#include "engine/core/Archive.h"
#include "game/data/MasterBase.h"
#include "game/frame/Enums.h"

namespace pomra {

struct MasterTalentEntity {
  TalentType talentType = TalentType::None;  // key
  int value = 0;                             // unit depends on the talent (mostly percent or points)
  int cost = 0;                              // gold
  std::string name;
  std::string description;

  void Serialize(engine::Archive& ar) {
    ar.Required("talentType", talentType)("value", value)("cost", cost)("name", name)("description", description);
  }
};

class MasterTalent : public MasterBase<MasterTalentEntity> {
 public:
  static constexpr const char* NAME = "MasterTalent";
  const MasterTalentEntity* Get(TalentType type) const;  // null when missing

 protected:
  bool CreateDic(std::vector<std::string>& errors) override;

 private:
  std::map<TalentType, size_t> _dic;
};

}  // namespace pomra
