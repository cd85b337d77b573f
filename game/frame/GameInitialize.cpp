/*
 * Sets the resolution and frame rate at start-up and seeds the global random generator from the
 * clock; counter 0 there means the standard 32 warm-up draws.
 */
#include "game/frame/GameInitialize.h"

#include "engine/core/Time.h"
#include "game/frame/GameDefine.h"
#include "game/frame/GraphicSettings.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/Utils.h"

namespace pomra {

void GameInitialize::Initialize() {
  Utils::InitializeAd();
  GraphicSettings::SetUpDefaultResolution();
  engine::Time::set_targetFrameRate(GameDefine::DEFAULT_FPS);
  PomraRandom::Initialize(static_cast<uint64_t>(Utils::GetUnixTimeStamp()), 0);
}

}  // namespace pomra
