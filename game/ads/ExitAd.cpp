/*
 * Puts a skippable video between the end of a run and the way home.
 */
#include "game/ads/ExitAd.h"

#include "game/frame/UpdateManager.h"
#include "game/frame/Utils.h"

namespace pomra {

void ExitAd::GoHomeThroughVideo(std::function<void()> goHome) {
  if (!Utils::IsAdReady()) {
    if (goHome) goHome();
    return;
  }
  // Reached only with a video ready: ShowAD drops its callback otherwise, and nothing would lift
  // this pause.
  UpdateManager::Instance()->PoseAll();
  Utils::ShowAD(
      [goHome](ShowResult) {
        if (UpdateManager::HasInstance()) UpdateManager::Instance()->ResumeAll();
        if (goHome) goHome();
      },
      true);
}

}  // namespace pomra
