#pragma once
// The soldier grown into a boss: the same walk and strike, a heavier damage
// sound, and counted as a boss (boss gauge, marker, no head shots).
// Template "Prefabs/Enemy/EnemySoldierBoss"; settings as EnemySoldier.

#include "game/enemy/EnemySoldier.h"

namespace pomra {

class EnemySoldierBoss : public EnemySoldier {
  ENGINE_COMPONENT(EnemySoldierBoss)
 public:
  SoundDefine::SeType GetDamageSeType() const override { return SoundDefine::SeType::EnemyDamage3; }
  EnemyType GetEnemyType() const override { return EnemyType::Boss; }
  // Its body stands 2.2 times a soldier's: at a soldier's 80 the bar lay
  // across its cap instead of above it.
  float HpBarHight() const override { return 176; }
};

}  // namespace pomra
