// What the heroine's hit-point bar shows of her hits, misses and heals.

#include "game/player/PlayerController.h"
#include "game/ui/hud/HPBar.h"

namespace pomra {

void PlayerController::ShowDamage(int32_t damage, bool isCritical) {
  if (_hpBar) _hpBar->SetDamage(damage, isCritical);
}

void PlayerController::ShowMiss() {
  if (_hpBar) _hpBar->SetMiss();
}

void PlayerController::ShowHeal(int32_t heal) {
  if (_hpBar) _hpBar->SetHeal(heal);
}

}  // namespace pomra
