#include "game/ui/hud/StageUI.h"

namespace pomra {

// The run's dialogs open from here; each arrives with its own change.
void StageUI::OnPause() {}
void StageUI::OnGameOver() {}
void StageUI::OnGameClear() {}
void StageUI::OnLevelUp() { OpenSkillDraw(true, false, false); }
void StageUI::OnGameStart() { OpenSkillDraw(false, false, false); }
void StageUI::OnAngel() { OpenSkillDraw(false, true, false); }
void StageUI::SkillReset() { OpenSkillDraw(false, false, true); }
void StageUI::OpenSkillDraw(bool isLevelUp, bool isAngel, bool isReset) {}
void StageUI::SetBossList(const std::vector<EnemyBase*>& list) {}

}  // namespace pomra
