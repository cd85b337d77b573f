#pragma once
// One row per chapter: its name, music and camera look.

#include <map>
#include <string>

#include "engine/core/Archive.h"
#include "game/audio/SoundDefine.h"
#include "game/data/MasterBase.h"

namespace pomra {

struct MasterChapterEntity {
  int id = 0;  // key
  std::string name;
  SoundDefine::BgmType bgm = SoundDefine::BgmType::None;
  int useSunShaft = 0;  // 1 = the stage camera's sun shafts are on

  void Serialize(engine::Archive& ar) { ar.Required("id", id)("name", name)("bgm", bgm)("useSunShaft", useSunShaft); }

  bool IsSunShaft() const { return useSunShaft == 1; }
};

class MasterChapter : public MasterBase<MasterChapterEntity> {
 public:
  static constexpr const char* NAME = "MasterChapter";
  const MasterChapterEntity* Get(int id) const;  // null when missing

 protected:
  bool CreateDic(std::vector<std::string>& errors) override;

 private:
  std::map<int, size_t> _dic;
};

}  // namespace pomra
