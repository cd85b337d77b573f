#pragma once
// One row per skill: display texts, the per-level value, the draw weight and
// limit, the dress the skill puts on and the point of progress it unlocks at.

#include <map>
#include <string>

#include "engine/core/Archive.h"
#include "game/data/EscapedText.h"
#include "game/data/MasterBase.h"
#include "game/frame/Enums.h"

namespace pomra {

struct MasterSkillEntity {
  SkillType skillType = SkillType::None;  // key
  std::string name;
  float value = 0;         // per level; unit depends on the skill (percent, factor, seconds, divisor)
  int lotteryWeight = 10;  // entries in the level-up draw pool
  int maxLevel = 1;        // no longer offered from this level on
  int bodyId = 0;          // dress part ids put on when taken; 0 = no change
  int hairId = 0;
  int topId = 0;
  int bottomId = 0;
  int chapterId = 0;  // offered from (chapterId, areaId) on
  int areaId = 0;
  std::string text;  // backslash-n for line breaks

  void Serialize(engine::Archive& ar) {
    ar.Required("skillType", skillType)("name", name)("value", value)("lotteryWeight", lotteryWeight)("maxLevel", maxLevel)(
        "bodyId", bodyId)("hairId", hairId)("topId", topId)("bottomId", bottomId)("chapterId", chapterId)(
        "areaId", areaId)("text", text);
  }

  // The part id for a model part given by its number (Body 0, Hair 1, Top 2,
  // Bottom 3); 0 for any other part (the gun never changes with a skill).
  int GetBodyPartsId(int modelPart) const;
  template <class ModelParts>
  requires std::is_enum_v<ModelParts>
  int GetBodyPartsId(ModelParts part) const { return GetBodyPartsId(static_cast<int>(part)); }

  const std::string& GetEscapedText() const { return _escapedText.Get(text); }

 private:
  EscapedTextCache _escapedText;
};

class MasterSkill : public MasterBase<MasterSkillEntity> {
 public:
  static constexpr const char* NAME = "MasterSkill";
  // Null when the skill has no row.
  const MasterSkillEntity* Get(SkillType type) const;

 protected:
  bool CreateDic(std::vector<std::string>& errors) override;

 private:
  std::map<SkillType, size_t> _dic;
};

}  // namespace pomra
