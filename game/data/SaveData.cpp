/*
 * Queries and updates saved progress: the best result per area, the snapshot of a run, the talents
 * taken and the stories read. The records are plain lists searched from front to back. Update and
 * AddReadStory add an entry only when the search finds none, and Set overwrites the snapshot with
 * the state it is given.
 */
#include <algorithm>
#include <cstdint>

#include "game/data/SaveStagePauseData.h"
#include "game/data/SaveUserData.h"
#include "game/frame/Utils.h"

namespace pomra {

const SaveStageClearData::ChapterAreaData* SaveStageClearData::Get(int chapter, int area) const {
  for (const auto& d : ChapterAreaDatas)
    if (d.Chapter == chapter && d.Area == area) return &d;
  return nullptr;
}

SaveStageClearData::ChapterAreaData* SaveStageClearData::Get(int chapter, int area) {
  // as_const selects the const overload; without it this would call itself endlessly. The cast
  // only takes back the const added here.
  return const_cast<ChapterAreaData*>(std::as_const(*this).Get(chapter, area));
}

bool SaveStageClearData::IsClear(int chapter, int area) const {
  const auto* d = Get(chapter, area);
  return d && d->Rank != ClearRank::None;
}

void SaveStageClearData::Update(int chapter, int area, int stageMax, ClearRank rank) {
  auto* d = Get(chapter, area);
  if (!d) {
    // This can move the entries, so pointers obtained from Get do not survive it.
    ChapterAreaDatas.push_back({chapter, area, stageMax, rank});
    return;
  }
  // Each value keeps its own best: a stored StageMax of 5 stays 5 after an update with 3, while
  // the rank can still rise. The two may therefore come from different runs.
  d->StageMax = std::max(d->StageMax, stageMax);
  d->Rank = std::max(d->Rank, rank);
}

std::pair<int, int> SaveStageClearData::GetMaxClearChapterArea() const {
  if (ChapterAreaDatas.empty()) return {0, 0};
  int chapter = ChapterAreaDatas.front().Chapter;
  for (const auto& d : ChapterAreaDatas) chapter = std::max(chapter, d.Chapter);
  int area = 0;
  // Areas count only within the highest chapter: (1,5) and (2,1) give (2,1), not (2,5).
  for (const auto& d : ChapterAreaDatas)
    if (d.Chapter == chapter) area = std::max(area, d.Area);
  return {chapter, area};
}

void SaveStagePauseData::Set(const StagePauseSource& s) {
  int floor = s.floor;
  // With isGoalStage set, floor 3 is stored as 4, unless the chapter is cleared and there is no
  // next floor to store.
  if (s.isGoalStage) {
    if (s.isClearChapter) {
      // Only Chapter is written on this path; the other fields keep what they held before.
      Chapter = -1;
      return;
    }
    floor += 1;
  }
  Area = s.area;
  Floor = floor;
  Chapter = s.chapter;
  Money = s.money;
  Exp = s.exp;
  Hp = s.hp;
  Time = s.clearTime;
  Damage = s.totalDamage;
  HealNum = s.healNum;
  SkillResetNum = s.skillResetNum;
  RandomSeed = s.randomSeed;
  RandomCount = s.randomCount;
  PlayerRandomCount = s.playerRandomCount;
  Kills = s.kills;
  FloorsCleared = s.floorsCleared;

  // Ascending by the unsigned pattern of the value, as the enumeration walk of
  // the game orders them (negative markers last).
  std::vector<SkillType> all(EnumValues<SkillType>().begin(), EnumValues<SkillType>().end());
  std::stable_sort(all.begin(), all.end(),
                   [](SkillType a, SkillType b) { return static_cast<uint32_t>(a) < static_cast<uint32_t>(b); });
  SkillTypes.clear();
  SkillLevels.clear();
  if (s.skillLevel) {
    for (SkillType skill : Utils::GetArray<SkillType>()) {
      int level = s.skillLevel(skill);
      if (level > 0) {
        // Pushed together, so that one index in both lists means the same skill. Skills at level 0
        // are left out.
        SkillTypes.push_back(skill);
        SkillLevels.push_back(level);
      }
    }
  }
  ModelHair = s.modelHair;
  ModelTop = s.modelTop;
  ModelBottom = s.modelBottom;
  ModelGun = s.modelGun;
}

bool SaveUserData::IsGetTalent(int index) const {
  return std::find(GetTalentIndexList.begin(), GetTalentIndexList.end(), index) != GetTalentIndexList.end();
}

int SaveUserData::GetTalentNum(TalentType type) const {
  // A repeated type counts each time: two entries of one type give 2.
  return static_cast<int>(std::count(GetTalentTypeList.begin(), GetTalentTypeList.end(), type));
}

bool SaveUserData::IsReadStory(int storyId) const {
  return std::find(ReadStoryList.begin(), ReadStoryList.end(), storyId) != ReadStoryList.end();
}

void SaveUserData::AddReadStory(int storyId) {
  if (!IsReadStory(storyId)) ReadStoryList.push_back(storyId);
}

}  // namespace pomra
