#pragma once
// Named pairings of a body animation state and a facial preset ("Idle01",
// "Run01", the motions of home messages).

#include <map>
#include <string>

#include "engine/core/Archive.h"
#include "game/data/MasterBase.h"

namespace pomra {

struct MasterPlayerMotionPresetEntity {
  // The body states by number, as the player's animation wrapper numbers them.
  static constexpr int STATE_NONE = 0;
  static constexpr int STATE_MAX = 7;  // Idle 1, Run 2, Attack 3, Die 4, Salute 5, Jumping 6

  std::string name;    // key
  int bodyMotion = 0;  // a PlayerAnimController state, 1 .. 6
  std::string facialPreset;

  void Serialize(engine::Archive& ar) { ar.Required("name", name)("bodyMotion", bodyMotion)("facialPreset", facialPreset); }

  template <class States>
  requires std::is_enum_v<States> States GetBodyMotion()
  const { return static_cast<States>(bodyMotion); }
};

class MasterPlayerMotionPreset : public MasterBase<MasterPlayerMotionPresetEntity> {
 public:
  static constexpr const char* NAME = "MasterPlayerMotionPreset";
  const MasterPlayerMotionPresetEntity* Get(const std::string& name) const;  // null when missing

 protected:
  bool CreateDic(std::vector<std::string>& errors) override;

 private:
  std::map<std::string, size_t, std::less<>> _dic;
};

}  // namespace pomra
