/*
 * Groups the floor rows by chapter and area and answers lookups from those groups. CreateDic fills
 * the map and the key order in one pass; the chapter lists are derived from that order on first
 * use and kept until the next CreateDic. The map holds pointers into List, so List must stay
 * unchanged between builds.
 */
#include "game/data/MasterStage.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace pomra {

bool MasterStage::CreateDic(std::vector<std::string>& errors) {
  _dic.clear();
  _keysInOrder.clear();
  _chapterAreaList.reset();
  _chapterIdList.reset();
  for (const auto& row : List) {
    StageKey key(row.chapterId, row.areaId);
    auto [it, added] = _dic.try_emplace(key);
    // Only an area's first row adds its key; the map alone would sort the keys and lose the data
    // order.
    if (added) _keysInOrder.push_back(key);
    it->second.push_back(&row);
  }
  _built = true;
  return true;
}

const std::vector<const MasterStageEntity*>* MasterStage::GetAreaRows(int chapterId, int areaId) const {
  auto it = _dic.find(StageKey(chapterId, areaId));
  return it == _dic.end() ? nullptr : &it->second;
}

const MasterStageEntity* MasterStage::Get(int chapterId, int areaId, int floor) const {
  if (!_built) {
    engine::Log::Error("辞書がない");
    return nullptr;
  }
  const auto* rows = GetAreaRows(chapterId, areaId);
  if (!rows) return nullptr;
  // If two rows share a floor number, the first in data order wins.
  for (const auto* row : *rows)
    if (row->floor == floor) return row;
  return nullptr;
}

int MasterStage::GetMaxFloorNum(int chapterId, int areaId) const {
  const auto* rows = GetAreaRows(chapterId, areaId);
  // Rows for floors 1, 2 and 5 give 3.
  return rows ? static_cast<int>(rows->size()) : 0;
}

const std::vector<MasterStage::StageKey>& MasterStage::GetChapterAreaList() const {
  if (!_chapterAreaList) _chapterAreaList = _keysInOrder;
  return *_chapterAreaList;
}

const std::vector<int>& MasterStage::GetChapterList() const {
  if (!_chapterIdList) {
    std::vector<int> ids;
    // Keys (1,1), (1,2), (0,1) give the chapters 1, 0.
    for (const auto& key : GetChapterAreaList())
      if (std::find(ids.begin(), ids.end(), key.Chapter) == ids.end()) ids.push_back(key.Chapter);
    _chapterIdList = std::move(ids);
  }
  return *_chapterIdList;
}

int MasterStage::GetAreaNum(int chapter) const {
  int n = 0;
  for (const auto& key : GetChapterAreaList())
    if (key.Chapter == chapter) ++n;
  return n;
}

}  // namespace pomra
