/*
 * Runs the dialog of a cleared run: Awake hides the leave button, schedules its return and starts
 * the music, and a click on the button ends the run through StageController.
 */
#include "game/ui/hud/GameClearDialog.h"

#include "game/audio/AudioManager.h"
#include "game/stage/StageController.h"
#include "game/ui/hud/StageUI.h"
#include "game/ui/kit/ButtonCommon.h"

namespace pomra {

GameClearDialog* GameClearDialog::Open() { return StageUI::Instance()->OpenDialog<GameClearDialog>(); }

void GameClearDialog::Awake() {
  engine::GameObject* button = _buttonObj.get();
  if (button) {
    button->SetActive(false);
    if (auto* b = button->GetComponent<ButtonCommon>()) b->SetClickCallback([this] { Close(); });
  }
  engine::Ref<engine::GameObject> ref = button;
  // The action holds a Ref to the button and tests it when it fires, because the button may be
  // gone by then.
  engine::Tweens::DelayedCall(
      BUTTON_DELAY,
      [ref] {
        if (engine::GameObject* go = ref.get()) go->SetActive(true);
      },
      true)
      .SetTarget(gameObject());
  AudioManager::Instance()->PlayBgm(SoundDefine::BgmType::GameClear, nullptr, true, 0.1f);
}

bool GameClearDialog::IsButtonShown() const {
  engine::GameObject* go = _buttonObj.get();
  return go && go->activeSelf();
}

void GameClearDialog::Close() {
  // Later calls stop here, so one dialog requests the exit at most once.
  if (_closed) return;
  _closed = true;
  if (engine::GameObject* go = _buttonObj.get()) go->SetActive(false);
  if (StageController::HasInstance()) StageController::Instance()->Exit(StageController::ExitState::Clear);
}

}  // namespace pomra
