#pragma once
// One row per floor of every area of every chapter, looked up by area.

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Archive.h"
#include "game/audio/SoundDefine.h"
#include "game/data/MasterBase.h"

namespace pomra {

struct MasterStageEntity {
  int areaId = 0;                                         // from 1
  int chapterId = 0;                                      // 0 is the tutorial
  int floor = 0;                                          // from 1
  int stageId = 0;                                        // floor scene number: stg{chapter:D3}_{area:D3}_{stageId:D3}
  int exp = 0;                                            // paid when the floor is cleared
  int money = 0;                                          // gold paid when the floor is cleared, before the gold talent
  int healRate = 0;                                       // percent chance that one enemy carries a heal
  int healValue = 0;                                      // hit points of that heal
  int isBoss = 0;                                         // 1 = boss floor
  SoundDefine::BgmType bgm = SoundDefine::BgmType::None;  // None: Boss on a boss floor, else the chapter's
  int startStoryId = 0;                                   // <= 0: none
  int endStoryId = 0;                                     // <= 0: none
  int checkpoint = 0;                                     // 1 = the run's snapshot is stored here

  void Serialize(engine::Archive& ar) {
    ar.Required("areaId", areaId).Required("chapterId", chapterId).Required("floor", floor)("stageId", stageId)("exp", exp)("money", money)(
        "healRate", healRate)("healValue", healValue)("isBoss", isBoss)("bgm", bgm)("startStoryId", startStoryId)(
        "endStoryId", endStoryId)("checkpoint", checkpoint);
  }

  bool IsCheckpoint() const { return checkpoint == 1; }
  bool IsBoss() const { return isBoss == 1; }
};

class MasterStage : public MasterBase<MasterStageEntity> {
 public:
  static constexpr const char* NAME = "MasterStage";

  struct StageKey {
    int Chapter = 0;
    int Area = 0;
    StageKey() = default;
    StageKey(int chapter, int area) : Chapter(chapter), Area(area) {}
    auto operator<=>(const StageKey&) const = default;
  };

  // Null when the area has no such floor (or before loading, with an error log).
  const MasterStageEntity* Get(int chapterId, int areaId, int floor) const;
  // The number of rows of the area (not the largest floor number); 0 when none.
  int GetMaxFloorNum(int chapterId, int areaId) const;
  // Every (chapter, area) in order of first appearance.
  const std::vector<StageKey>& GetChapterAreaList() const;
  // The distinct chapter ids in order of first appearance.
  const std::vector<int>& GetChapterList() const;
  int GetAreaNum(int chapter) const;
  // The area's rows in data order, or null.
  const std::vector<const MasterStageEntity*>* GetAreaRows(int chapterId, int areaId) const;

 protected:
  bool CreateDic(std::vector<std::string>& errors) override;

 private:
  bool _built = false;
  std::map<StageKey, std::vector<const MasterStageEntity*>> _dic;
  std::vector<StageKey> _keysInOrder;
  mutable std::optional<std::vector<StageKey>> _chapterAreaList;
  mutable std::optional<std::vector<int>> _chapterIdList;
};

}  // namespace pomra
