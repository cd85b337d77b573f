#pragma once
// The snapshot of a suspended run, written on checkpoint floors.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Archive.h"
#include "game/data/SaveStageClearData.h"
#include "game/frame/Enums.h"

namespace pomra {

// What Set reads from the running stage and the heroine; the stage fills it.
struct StagePauseSource {
  int chapter = 0;
  int area = 0;
  int floor = 0;                // the current floor
  bool isGoalStage = false;     // the current floor's goal is open
  bool isClearChapter = false;  // the whole area is cleared
  int money = 0;                // the run's gold so far
  int exp = 0;
  int hp = 0;
  float clearTime = 0;  // seconds
  int totalDamage = 0;
  int healNum = 0;
  int skillResetNum = 0;
  uint64_t randomSeed = 0;  // the shared generator's seed and count (0 without one)
  uint32_t randomCount = 0;
  uint32_t playerRandomCount = 0;            // the skill lottery generator's count (0 without one)
  int kills = 0;                             // enemies down on the floors the snapshot counts as played
  int floorsCleared = 0;                     // floors cleared so far
  std::function<int(SkillType)> skillLevel;  // the heroine's level of a skill
  int modelHair = 0;
  int modelTop = 0;
  int modelBottom = 0;
  int modelGun = 0;
};

struct SaveStagePauseData : SaveDataBase {
  int32_t Chapter = -1;  // -1: no snapshot
  int32_t Area = 0;
  int32_t Floor = 0;                  // the floor the run resumes at
  int32_t Money = 0;                  // run gold not yet added to the user's gold
  std::vector<SkillType> SkillTypes;  // held skills, ascending by value
  std::vector<int32_t> SkillLevels;   // level of the skill at the same position
  int32_t ModelHair = 0;
  int32_t ModelTop = 0;
  int32_t ModelBottom = 0;
  int32_t ModelGun = 0;
  int32_t Exp = 0;
  int32_t Hp = 0;
  float Time = 0;  // clear time so far, seconds
  int32_t Damage = 0;
  int32_t HealNum = 0;
  int32_t SkillResetNum = 0;
  uint64_t RandomSeed = 0;
  uint32_t RandomCount = 0;
  uint32_t PlayerRandomCount = 0;
  // The run's tallies, so a resumed run reports the whole run; saves made
  // before they were kept read as 0.
  int32_t Kills = 0;
  int32_t FloorsCleared = 0;

  void Serialize(engine::Archive& ar) {
    ar("Chapter", Chapter)("Area", Area)("Floor", Floor)("Money", Money)("SkillTypes", SkillTypes)(
        "SkillLevels", SkillLevels)("ModelHair", ModelHair)("ModelTop", ModelTop)("ModelBottom", ModelBottom)(
        "ModelGun", ModelGun)("Exp", Exp)("Hp", Hp)("Time", Time)("Damage", Damage)("HealNum", HealNum)(
        "SkillResetNum", SkillResetNum)("RandomSeed", RandomSeed)("RandomCount", RandomCount)("PlayerRandomCount",
                                                                                              PlayerRandomCount)(
        "Kills", Kills)("FloorsCleared", FloorsCleared);
  }

  bool IsPaused() const { return Chapter != -1; }
  // Drops the snapshot; the other members keep their values and are ignored.
  void Clear() { Chapter = -1; }
  bool IsGetSkillAny() const { return Chapter != -1 && !SkillTypes.empty(); }
  // Writes the snapshot; on a floor whose goal is open it resumes at the next
  // floor, and when that was the area's last, the snapshot is dropped instead.
  void Set(const StagePauseSource& source);
};

}  // namespace pomra
