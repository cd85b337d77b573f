#pragma once
// Clear records per chapter and area, in the order first cleared.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Archive.h"
#include "game/frame/Enums.h"

namespace pomra {

// The shared base of the three sections of the save document.
struct SaveDataBase {};

struct SaveStageClearData : SaveDataBase {
  struct ChapterAreaData {
    int32_t Chapter = 0;               // 0 is the tutorial
    int32_t Area = 0;                  // from 1
    int32_t StageMax = 0;              // floors of the area when it was cleared
    ClearRank Rank = ClearRank::None;  // best rank; None counts as not cleared

    void Serialize(engine::Archive& ar) { ar("Chapter", Chapter)("Area", Area)("StageMax", StageMax)("Rank", Rank); }
  };

  std::vector<ChapterAreaData> ChapterAreaDatas;

  void Serialize(engine::Archive& ar) { ar("ChapterAreaDatas", ChapterAreaDatas); }

  // The first record of that area, or null.
  const ChapterAreaData* Get(int chapter, int area) const;
  ChapterAreaData* Get(int chapter, int area);
  bool IsClear(int chapter, int area) const;
  bool IsClearTutorial() const { return IsClear(0, 1); }
  // Appends a record, or keeps the best floor count and rank of both.
  void Update(int chapter, int area, int stageMax, ClearRank rank);
  // (largest chapter, largest area of that chapter); (0, 0) without records.
  std::pair<int, int> GetMaxClearChapterArea() const;
};

}  // namespace pomra
