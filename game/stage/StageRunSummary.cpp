/*
 * Holds one summary for the whole process and refreshes it on request. CurrentStageRunSummary asks
 * a running stage to copy its state into that shared object; once the stage is gone, the last copy
 * is what remains.
 */
#include "game/stage/StageRunSummary.h"

#include "game/data/SaveDataManager.h"
#include "game/frame/EnumNames.h"
#include "game/stage/StageController.h"
#include "game/stage/StagePlayerLink.h"
#include "game/stage/StageRunRecord.h"

namespace pomra {

StageRunSummary& KeptStageRunSummary() {
  static StageRunSummary kept;
  return kept;
}

// The reference is to the shared object, so a later call changes what an earlier caller still
// holds; copy it to compare two moments.
const StageRunSummary& CurrentStageRunSummary() {
  StageRunSummary& s = KeptStageRunSummary();
  // Refreshed even with no stage running, so gold gained or spent after the run still shows.
  if (SaveDataManager::HasInstance()) s.gold = SaveDataManager::Data().User.Gold;
  if (!StageController::HasInstance()) return s;
  StageController* stage = StageController::Instance();
  stage->KeepRunSummary();
  return s;
}

void StageController::KeepRunSummary() const {
  StageRunSummary& s = KeptStageRunSummary();
  const StageRunRecord& r = Record();
  s.started = true;
  s.result = r.result;
  s.chapter = Chapter();
  s.area = AreaId();
  // After the last floor's goal the floor count has stepped past the area;
  // the run ended on its last floor.
  s.floor = _stageMax > 0 && _floorNum > _stageMax ? _stageMax : _floorNum;
  s.floorsCleared = _floorsCleared;
  s.rank = r.rank;
  s.runGold = _gold;
  s.kills = Kills();
  s.offers = r.offers;
  if (SaveDataManager::HasInstance()) s.gold = SaveDataManager::Data().User.Gold;
  // With no player the figures from the last copy stay as they were.
  if (const PlayerController* p = GetPlayerController()) {
    s.clearTime = StagePlayerLink::ClearTime(p);
    s.totalDamage = StagePlayerLink::TotalDamage(p);
    s.level = StagePlayerLink::Level(p);
    s.hp = StagePlayerLink::CurrentHp(p);
    s.maxHp = StagePlayerLink::MaxHp(p);
    // The map outlives a run, so without this skills of an earlier run would remain listed.
    s.skills.clear();
    for (auto& [skill, level] : StagePlayerLink::Skills(p)) s.skills[std::string(ToString(skill))] = level;
  }
}

}  // namespace pomra
