#include "game/ui/home/TalentTutorial.h"

#include "engine/core/Log.h"
#include "game/frame/GameDefine.h"

namespace pomra {

void StartTalentTutorial(std::function<void()> onFinish) {
  // The story pages arrive with the run's screens; until then the tutorial
  // stays unread, so it plays on the first showing after they do.
  engine::Log::Debug("talent tutorial " + std::to_string(GameDefine::TUTORIAL_TALENT) + " waits for the story view");
  (void)onFinish;
}

}  // namespace pomra
