/*
 * Keeps the live save document for the running game. Awake() fills it from the preferences, Data()
 * hands out a reference so that callers edit it in place, and Save() writes the whole document
 * back through SaveDataStore. The methods that record progress or reset it change memory first and
 * end with one Save().
 */
#include "game/data/SaveDataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "game/data/MasterDataManager.h"

namespace pomra {

SaveData& SaveDataManager::Data() {
  if (SaveDataManager* m = Instance()) return m->_data;
  // Only when no instance could be made: play on with a document that is never stored.
  static SaveData orphan;
  return orphan;
}

namespace {
// The stage table once it is loaded: a snapshot must name one of its floors.
const MasterStage* LoadedStageTable() {
  // A null result makes the load skip the floor check, so a snapshot is not dropped merely because
  // the table is not loaded yet.
  if (!MasterDataManager::HasInstance() || !MasterDataManager::Instance()->loaded()) return nullptr;
  return &MasterDataManager::Instance()->stage;
}
}  // namespace

void SaveDataManager::Awake() {
  if (engine::Preferences::IsOpen())
    _data = SaveDataStore::Load(engine::Preferences::Get(), LoadedStageTable());
  else
    engine::Log::Error("SaveDataManager: preferences are not open; playing with a new save that is not stored");
  MonoSingleton<SaveDataManager>::Awake();
}

bool SaveDataManager::Save() {
  // A duplicate holds a document of its own; storing it would overwrite the one the game plays
  // with.
  if (IsDuplicate() || !engine::Preferences::IsOpen()) return false;
  return SaveDataStore::Save(engine::Preferences::Get(), _data);
}

void SaveDataManager::RecordAreaClear(int chapter, int area, int stageMax, ClearRank rank, int gold) {
  _data.StageClear.Update(chapter, area, stageMax, rank);
  _data.StagePause.Clear();
  _data.User.AddGold(gold);
  // One write after all three changes stores the record, the dropped snapshot and the gold
  // together.
  Save();
}

bool SaveDataManager::BuyTalent(int cellIndex, TalentType type, int cost) {
  // A price equal to the gold passes: 300 gold at cost 300 leaves 0.
  if (_data.User.IsGetTalent(cellIndex) || _data.User.Gold < cost) return false;
  _data.User.GetTalentIndexList.push_back(cellIndex);
  _data.User.GetTalentTypeList.push_back(type);
  _data.User.SubMoney(cost);
  Save();
  return true;
}

bool SaveDataManager::ReturnTalent(int cellIndex, TalentType type, int cost) {
  auto& user = _data.User;
  auto index = std::find(user.GetTalentIndexList.begin(), user.GetTalentIndexList.end(), cellIndex);
  // Decided before anything changes, so a cell that was not bought pays nothing back.
  if (index == user.GetTalentIndexList.end()) return false;
  user.GetTalentIndexList.erase(index);
  auto kind = std::find(user.GetTalentTypeList.begin(), user.GetTalentTypeList.end(), type);
  if (kind != user.GetTalentTypeList.end()) user.GetTalentTypeList.erase(kind);
  user.AddGold(cost);
  Save();
  return true;
}

void SaveDataManager::Clear() {
  _data = SaveData{};
  Save();
}

void SaveDataManager::ClearAllStageRuntime() {
  SaveDataStore::MarkAllAreasCleared(_data.StageClear, MasterDataManager::Instance()->stage);
  Save();
}

void SaveDataManager::AddMoneyRuntime() {
  // Assigns instead of adding, so repeated calls stay at the same amount.
  _data.User.Gold = SaveDataStore::DEBUG_GOLD;
  Save();
}

}  // namespace pomra
