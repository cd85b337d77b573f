#pragma once
// Owns the one save document. Game code changes it in memory through Data();
// it reaches storage when the application is paused, resumed or quits, on the
// resets, and right after an area clear or a talent purchase so that a crash
// cannot lose them.

#include "engine/core/Component.h"
#include "game/data/SaveData.h"
#include "game/data/SaveDataStore.h"
#include "game/frame/MonoSingleton.h"

namespace pomra {

class SaveDataManager : public MonoSingleton<SaveDataManager> {
  ENGINE_COMPONENT(SaveDataManager)
 public:
  static constexpr const char* SAVE_KEY = SaveDataStore::SAVE_KEY;

  bool DontDestroy() const override { return true; }

  // The document of the current instance (created on first use).
  static SaveData& Data();

  void Awake() override;
  void OnApplicationPause(bool paused) override { Save(); }
  void OnApplicationQuit() override { Save(); }

  // Stores the document now; false (logged) when it could not be written.
  bool Save();

  // An area was cleared: records the rank, drops the snapshot, adds the run's
  // gold (with its rank bonus) and stores at once.
  void RecordAreaClear(int chapter, int area, int stageMax, ClearRank rank, int gold);
  // Buys a talent cell: false (nothing changes) when it is already bought or
  // the gold does not reach the price; otherwise records it and stores at once.
  bool BuyTalent(int cellIndex, TalentType type, int cost);
  // The exact inverse: removes one entry of each list and returns the price;
  // false when the cell was not bought.
  bool ReturnTalent(int cellIndex, TalentType type, int cost);

  // Development resets, reachable from no screen of the game.
  void Clear();
  void ClearAllStageRuntime();
  void AddMoneyRuntime();

 private:
  SaveData _data;
};

}  // namespace pomra
