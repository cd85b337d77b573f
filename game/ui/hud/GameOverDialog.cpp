/*
 * Opens the game-over dialog from a template picked by chapter, and leaves the run when its button
 * is pressed. Open calls Init itself, which hooks up the button and starts the music.
 */
#include "game/ui/hud/GameOverDialog.h"

#include <cstdio>

#include "game/audio/AudioManager.h"
#include "game/stage/StageController.h"
#include "game/ui/hud/StageUI.h"

namespace pomra {

std::string GameOverDialog::TemplateName(int chapter) {
  char buf[32];
  // Pads to at least three digits: chapter 12 gives "GameOverDialog012".
  std::snprintf(buf, sizeof(buf), "GameOverDialog%03d", chapter);
  return buf;
}

GameOverDialog* GameOverDialog::Open(int chapter) {
  GameOverDialog* dialog = StageUI::Instance()->OpenDialog<GameOverDialog>(TemplateName(chapter));
  if (dialog) dialog->Init();
  return dialog;
}

void GameOverDialog::Init() {
  if (ButtonCommon* b = _button.get()) b->SetClickCallback([this] { Retire(); });
  AudioManager::Instance()->PlayBgm(SoundDefine::BgmType::GameOver, nullptr, false, 1.0f);
}

void GameOverDialog::Retire() {
  // Leaving replaces the scene; one tap is enough.
  if (ButtonCommon* b = _button.get()) b->set_interactable(false);
  if (StageController::HasInstance()) StageController::Instance()->Exit(StageController::ExitState::GameOver);
}

}  // namespace pomra
