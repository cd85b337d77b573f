/*
 * Turns the figures of an area clear into ranks and gold. Time, damage and dress count are ranked
 * separately, the three ranks become points, and their sum decides the total rank, for which
 * GetRankBonus picks the row's bonus. Get finds a row through an index of positions in List, which
 * CreateDic builds during loading.
 */
#include "game/data/MasterAreaMission.h"

namespace pomra {

ClearRank MasterAreaMissionEntity::GetClearTimeRank(float time, int chapter) const {
  int t = static_cast<int>(time);
  // Thresholds are tested from the hardest down and exclude their own value: with S 60 and A 90,
  // 59.9 seconds is S and 60 is A.
  if (chapter == 0 || cleartimeS == 0 || t < cleartimeS) return ClearRank::S;
  if (t < cleartimeA) return ClearRank::A;
  if (t < cleartimeB) return ClearRank::B;
  return ClearRank::C;
}

ClearRank MasterAreaMissionEntity::GetTotalDamageRank(int damage, int chapter) const {
  if (chapter == 0 || damage < damageS) return ClearRank::S;
  if (damage < damageA) return ClearRank::A;
  if (damage < damageB) return ClearRank::B;
  return ClearRank::C;
}

ClearRank MasterAreaMissionEntity::GetDressRank(int dressNum, int chapter) {
  if (chapter == 0) return ClearRank::S;
  switch (dressNum) {
    case 1:
      return ClearRank::B;
    case 2:
      return ClearRank::A;
    case 3:
      return ClearRank::S;
    default:
      return ClearRank::C;
  }
}

int MasterAreaMissionEntity::GetRankPoint(ClearRank rank) {
  if (rank < ClearRank::C || rank > ClearRank::S) return 0;
  // Relies on the enum running from C = 1 to S = 4 without gaps: A gives 2 * 3 + 2 = 8.
  return 2 * static_cast<int>(rank) + 2;
}

ClearRank MasterAreaMissionEntity::GetTotalRank(ClearRank time, ClearRank damage, ClearRank dress) {
  int p = GetRankPoint(time) + GetRankPoint(damage) + GetRankPoint(dress);
  // S needs three S ranks. Sums are even for valid ranks, so A starts at 24, as with A, A, A or S,
  // S, C; S, A, C makes 22 and is B, while B, B, C makes 16 and is C.
  if (p >= 30) return ClearRank::S;
  if (p > 22) return ClearRank::A;
  if (p >= 18) return ClearRank::B;
  return ClearRank::C;
}

ClearRank MasterAreaMissionEntity::GetTotalRank(float clearTime, int damage, int dressNum, int chapter) const {
  return GetTotalRank(GetClearTimeRank(clearTime, chapter), GetTotalDamageRank(damage, chapter),
                      GetDressRank(dressNum, chapter));
}

int MasterAreaMissionEntity::GetRankBonus(ClearRank totalRank) const {
  switch (totalRank) {
    case ClearRank::S:
      return bonusS;
    case ClearRank::A:
      return bonusA;
    case ClearRank::B:
      return bonusB;
    default:
      return 0;
  }
}

const MasterAreaMissionEntity* MasterAreaMission::Get(int chapter, int area) const {
  auto it = _dic.find(Key{chapter, area});
  return it == _dic.end() ? nullptr : &List[it->second];
}

bool MasterAreaMission::CreateDic(std::vector<std::string>& errors) {
  return IndexByKey(
      "chapterId",
      [](const MasterAreaMissionEntity& row) {
        return Key{row.chapterId, row.areaId};
      },
      _dic, errors);
}

}  // namespace pomra
