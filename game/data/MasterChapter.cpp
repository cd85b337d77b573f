/*
 * Finds a chapter row by id through a map of positions in List, which CreateDic fills when the
 * table loads.
 */
#include "game/data/MasterChapter.h"

namespace pomra {

const MasterChapterEntity* MasterChapter::Get(int id) const {
  auto it = _dic.find(id);
  return it == _dic.end() ? nullptr : &List[it->second];
}

bool MasterChapter::CreateDic(std::vector<std::string>& errors) {
  return IndexByKey(
      "id", [](const MasterChapterEntity& row) { return row.id; }, _dic, errors);
}

}  // namespace pomra
