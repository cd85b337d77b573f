/*
 * Forwards an enemy's requests to its HP bar. The bar may be null: calls then do nothing and
 * ObjectOf returns null.
 */
#include "game/enemy/EnemyHpBarLink.h"

#include "engine/core/GameObject.h"
#include "game/ui/hud/HPBar.h"

namespace pomra {

engine::GameObject* EnemyHpBarLink::ObjectOf(HPBar* bar) { return bar ? bar->gameObject() : nullptr; }

void EnemyHpBarLink::SetDamage(HPBar* bar, int32_t damage, bool isCritical) {
  if (bar) bar->SetDamage(damage, isCritical);
}

void EnemyHpBarLink::SetVisible(HPBar* bar, bool visible) {
  if (bar) bar->SetVisible(visible);
}

}  // namespace pomra
