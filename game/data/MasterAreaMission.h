#pragma once
// One row per area: the rank thresholds of a clear and the rank bonuses.

#include <map>
#include <string>
#include <utility>

#include "engine/core/Archive.h"
#include "game/data/MasterBase.h"
#include "game/frame/Enums.h"

namespace pomra {

struct MasterAreaMissionEntity {
  int chapterId = 0;  // key with areaId
  int areaId = 0;
  int cleartimeS = 0;  // whole seconds below which the rank is S; 0 disables the time measure
  int cleartimeA = 0;
  int cleartimeB = 0;
  int damageS = 0;  // total damage taken below which the rank is S
  int damageA = 0;
  int damageB = 0;
  int bonusS = 0;  // gold for a total rank of S
  int bonusA = 0;
  int bonusB = 0;

  void Serialize(engine::Archive& ar) {
    ar.Required("chapterId", chapterId)
        .Required("areaId", areaId)("cleartimeS", cleartimeS)("cleartimeA", cleartimeA)("cleartimeB", cleartimeB)(
            "damageS", damageS)("damageA", damageA)("damageB", damageB)("bonusS", bonusS)("bonusA", bonusA)("bonusB",
                                                                                                            bonusB);
  }

  // Every measure is S in chapter 0, whatever the row holds.
  ClearRank GetClearTimeRank(float time, int chapter) const;  // seconds
  ClearRank GetTotalDamageRank(int damage, int chapter) const;
  static ClearRank GetDressRank(int dressNum, int chapter);
  static int GetRankPoint(ClearRank rank);  // C 4, B 6, A 8, S 10, else 0
  static ClearRank GetTotalRank(ClearRank time, ClearRank damage, ClearRank dress);
  ClearRank GetTotalRank(float clearTime, int damage, int dressNum, int chapter) const;
  int GetRankBonus(ClearRank totalRank) const;  // gold; 0 for C
};

class MasterAreaMission : public MasterBase<MasterAreaMissionEntity> {
 public:
  static constexpr const char* NAME = "MasterAreaMission";
  struct Key {
    int chapter = 0, area = 0;
    auto operator<=>(const Key&) const = default;
  };
  friend std::string KeyText(const Key& key) {
    return "(chapter " + std::to_string(key.chapter) + ", area " + std::to_string(key.area) + ")";
  }

  const MasterAreaMissionEntity* Get(int chapter, int area) const;  // null when missing
  const std::map<Key, size_t>& Dictionary() const { return _dic; }  // key → row in List

 protected:
  bool CreateDic(std::vector<std::string>& errors) override;

 private:
  std::map<Key, size_t> _dic;
};

}  // namespace pomra
