#pragma once
// The one document the game remembers between starts: clear records, the
// suspended run and user-wide data, stored as JSON in the preferences.

#include "engine/core/Archive.h"
#include "game/data/SaveStageClearData.h"
#include "game/data/SaveStagePauseData.h"
#include "game/data/SaveUserData.h"

namespace pomra {

struct SaveData {
  SaveStageClearData StageClear;
  SaveStagePauseData StagePause;
  SaveUserData User;

  void Serialize(engine::Archive& ar) { ar("StageClear", StageClear)("StagePause", StagePause)("User", User); }
};

}  // namespace pomra
