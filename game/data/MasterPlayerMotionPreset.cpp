#include "game/data/MasterPlayerMotionPreset.h"

namespace pomra {

const MasterPlayerMotionPresetEntity* MasterPlayerMotionPreset::Get(const std::string& name) const {
  auto it = _dic.find(name);
  return it == _dic.end() ? nullptr : &List[it->second];
}

bool MasterPlayerMotionPreset::CreateDic(std::vector<std::string>& errors) {
  _dic.clear();
  for (size_t i = 0; i < List.size(); ++i) {
    auto [it, added] = _dic.emplace(List[i].name, i);
    if (!added) {
      errors.push_back(RowError(
          i, "name", "duplicate key \"" + List[i].name + "\", first in rows[" + std::to_string(it->second) + "]"));
      _dic.clear();
      return false;
    }
  }
  return true;
}

}  // namespace pomra
