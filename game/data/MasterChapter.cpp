#include "game/data/MasterChapter.h"

namespace pomra {

const MasterChapterEntity* MasterChapter::Get(int id) const {
  auto it = _dic.find(id);
  return it == _dic.end() ? nullptr : &List[it->second];
}

bool MasterChapter::CreateDic(std::vector<std::string>& errors) {
  _dic.clear();
  for (size_t i = 0; i < List.size(); ++i) {
    auto [it, added] = _dic.emplace(List[i].id, i);
    if (!added) {
      errors.push_back(RowError(
          i, "id",
          "duplicate key " + std::to_string(List[i].id) + ", first in rows[" + std::to_string(it->second) + "]"));
      _dic.clear();
      return false;
    }
  }
  return true;
}

}  // namespace pomra
