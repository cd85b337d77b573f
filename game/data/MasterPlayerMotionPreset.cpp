/*
 * Finds a motion preset by its name through a map from name to the row's position in List; an
 * unknown name gives null.
 */
#include "game/data/MasterPlayerMotionPreset.h"

namespace pomra {

const MasterPlayerMotionPresetEntity* MasterPlayerMotionPreset::Get(const std::string& name) const {
  auto it = _dic.find(name);
  return it == _dic.end() ? nullptr : &List[it->second];
}

bool MasterPlayerMotionPreset::CreateDic(std::vector<std::string>& errors) {
  return IndexByKey(
      "name", [](const MasterPlayerMotionPresetEntity& row) { return row.name; }, _dic, errors);
}

}  // namespace pomra
