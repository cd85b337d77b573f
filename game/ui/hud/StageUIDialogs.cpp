/*
 * Opens the stage screen's dialogs and connects them with the run. Pausing hides an open skill
 * draw and brings it back through the pause dialog's close callback. The four draw entry points
 * share OpenSkillDraw, which asks the player for offers, opens the dialog with callbacks and
 * records the offers with the stage.
 */
#include "game/ui/hud/StageUI.h"

#include "engine/ui/RectTransform.h"
#include "game/enemy/EnemyBase.h"
#include "game/frame/Utils.h"
#include "game/player/PlayerController.h"
#include "game/skill/SkillGetDialog.h"
#include "game/stage/StageController.h"
#include "game/ui/hud/GameClearDialog.h"
#include "game/ui/hud/GameOverDialog.h"
#include "game/ui/hud/PauseDialog.h"

namespace pomra {

void StageUI::OnPause() {
  // One pause dialog at a time; a repeated press does nothing while the reference is live.
  if (_pauseDialog) return;
  // From inside a skill draw only "close" is offered; the draw comes back unchanged.
  SkillGetDialog* draw = CurrentSkillGetDialog();
  // A draw that is already closed but still referenced counts as none; otherwise the callback
  // would make it visible again and the pause would lack its retire button.
  if (draw && draw->IsClosed()) draw = nullptr;
  if (draw) draw->SetVisible(false);
  // The draw may be destroyed during the pause, so the callback holds a Ref instead of the
  // pointer.
  engine::Ref<SkillGetDialog> drawRef = draw;
  _pauseDialog = PauseDialog::Open(draw ? PauseDialog::ButtonType::Close : PauseDialog::ButtonType::RetirePlay,
                                   [drawRef] {
                                     if (SkillGetDialog* d = drawRef.get()) d->SetVisible(true);
                                   });
  // If no pause dialog was made its callback never runs, so the draw hidden above is shown again
  // here.
  if (!_pauseDialog && draw) draw->SetVisible(true);
}

void StageUI::OnGameOver() { GameOverDialog::Open(Utils::GetResourceChapterID(StageController::Chapter())); }

void StageUI::OnGameClear() { GameClearDialog::Open(); }

void StageUI::OnLevelUp() { OpenSkillDraw(true, false, false); }
void StageUI::OnGameStart() { OpenSkillDraw(false, false, false); }
void StageUI::OnAngel() { OpenSkillDraw(false, true, false); }
void StageUI::SkillReset() { OpenSkillDraw(false, false, true); }

void StageUI::OpenSkillDraw(bool isLevelUp, bool isAngel, bool isReset) {
  PlayerController* player = _player;
  // If the stored player is gone, the stage's current one is used; with neither, no draw opens.
  if (!_playerObject || !player) {
    if (!StageController::HasInstance() || !(player = StageController::Instance()->GetPlayerController())) return;
  }
  engine::Ref<PlayerController> ref = player;
  std::vector<SkillType> offers = isAngel ? player->GetSkillLotteryAngel(3) : player->GetSkillLottery();
  // Runs when the player chooses, possibly much later, so the player is looked up again and a
  // choice without one is dropped.
  auto onSelect = [ref, isReset](SkillType skill) {
    PlayerController* p = ref.get();
    if (!p) return;
    // The re-draw was paid for: it counts before the skill takes effect.
    if (isReset) p->SkillResetNum -= 1;
    p->GetSkill(skill);
  };
  std::function<void()> onAdComplete;
  // Only level-up and start draws offer the video. A re-draw gets no such callback, so one re-draw
  // cannot lead to another. The lambda captures nothing and finds the screen again when the video
  // ends.
  if (!isAngel && !isReset) onAdComplete = [] {
    if (StageUI::HasInstance()) StageUI::Instance()->SkillReset();
  };
  const int resetNum = isAngel ? 0 : player->SkillResetNum;
  SkillGetDialog* draw = SkillGetDialog::Open(offers, onSelect, onAdComplete, resetNum, isLevelUp);
  _skillGetDialog = draw;
  if (draw && StageController::HasInstance()) StageController::Instance()->RecordOffer(draw->Offers());
}

void StageUI::SetBossList(const std::vector<EnemyBase*>& list) {
  // Each pointer is converted to IHPHolder* one by one, because a vector of one pointer type
  // cannot stand in for a vector of another.
  std::vector<IHPHolder*> holders(list.begin(), list.end());
  SetBossList(holders);
}

}  // namespace pomra
