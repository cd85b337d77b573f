#include "game/enemy/EnemyComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/enemy/CollisionListner.h"
#include "game/enemy/EffectPlayer.h"
#include "game/enemy/EnemyAttackCollider.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyContactCollider.h"
#include "game/enemy/EnemySoldier.h"
#include "game/enemy/EnemySoldierBoss.h"
#include "game/enemy/ParticleCollisionEventSender.h"

namespace pomra {

void RegisterEnemyComponents() {
  using engine::ComponentTypes;
  ComponentTypes::Register<EnemyBase>();
  ComponentTypes::Register<EnemyAttackCollider>();
  ComponentTypes::Register<EnemyContactCollider>();
  ComponentTypes::Register<CollisionListner>();
  ComponentTypes::Register<ParticleCollisionEventSender>();
  ComponentTypes::Register<EffectPlayer>();
  // Chasers.
  ComponentTypes::Register<EnemySoldier>();
  ComponentTypes::Register<EnemySoldierBoss>();
}

}  // namespace pomra
