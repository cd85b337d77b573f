#include "game/frame/GameInitialize.h"

#include "engine/core/Time.h"
#include "game/frame/GameDefine.h"
#include "game/frame/GraphicSettings.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/Utils.h"

namespace pomra {

void GameInitialize::Initialize() {
  // The advertising service is set up here once the video work lands.
  GraphicSettings::SetUpDefaultResolution();
  engine::Time::set_targetFrameRate(GameDefine::DEFAULT_FPS);
  PomraRandom::Initialize(static_cast<uint64_t>(Utils::GetUnixTimeStamp()), 0);
}

}  // namespace pomra
