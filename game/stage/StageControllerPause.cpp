// The pause key. The HUD's pause button is only reachable while nothing
// covers it; the key is reachable always, so it carries the rules the
// covering screens give the button for free.

#include "engine/input/Input.h"
#include "game/ads/AdService.h"
#include "game/frame/UpdateManager.h"
#include "game/stage/StageControllerImpl.h"
#include "game/ui/home/Story.h"
#include "game/ui/hud/ExpBar.h"
#include "game/ui/hud/PauseDialog.h"
#include "game/ui/hud/StageUI.h"

namespace pomra {

void StageController::Update() {
  if (engine::Input::GetActionDown(engine::InputAction::Pause)) OnPauseKey();
}

void StageController::OnPauseKey() {
  if (!StageUI::HasInstance()) return;
  StageUI* ui = StageUI::Instance();
  if (PauseDialog* pause = ui->CurrentPauseDialog()) {
    pause->Close();
    return;
  }
  if (CanPauseFromKey()) ui->OnPause();
}

bool StageController::CanPauseFromKey() const {
  if (_currentState != State::Playing || _impl->record.left || IsPlayerDead()) return false;
  // The last floor is cleared and stored with its gold: the run is over but
  // for the walk to the goal, and nothing may leave it by another door.
  if (_isClearChapter) return false;
  if (IsStoryPlaying() || Story::IsPlaying()) return false;
  if (AdService::HasInstance() && AdService::Instance()->IsShowing()) return false;
  if (!StageUI::HasInstance()) return false;
  const StageUI* ui = StageUI::Instance();
  // A draw on screen, or the level-up label that is about to open one.
  if (ui->IsSkillGetDialog()) return false;
  if (const pomra::ExpBar* exp = ui->ExpBar(); exp && exp->IsLevelUp()) return false;
  // Anything else that stopped play (a dialog of its own) is in front.
  return !(UpdateManager::HasInstance() && UpdateManager::Instance()->IsPause());
}

}  // namespace pomra
