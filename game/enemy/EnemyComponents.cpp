/*
 * Registers the enemies' component types with the engine's type table, one call for each concrete
 * class, grouped as shared parts, projectiles, chasers, and jumpers and tacklers. A new kind needs
 * both its header above and a line in RegisterEnemyComponents. Helpers such as EnemyChase,
 * EnemyLeap and EnemyRound are plain members of a kind, not components, so they have no line here.
 */
#include "game/enemy/EnemyComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/enemy/CollisionListner.h"
#include "game/enemy/EffectPlayer.h"
#include "game/enemy/EnemyBullet.h"
#include "game/enemy/EnemyBulletLaserParticle.h"
#include "game/enemy/EnemyBulletMeteo.h"
#include "game/enemy/EnemyBulletOwned.h"
#include "game/enemy/EnemyBulletParticle.h"
#include "game/enemy/EnemyBulletPool.h"
#include "game/enemy/EnemyBulletRelays.h"
#include "game/enemy/EnemyAttackCollider.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyContactCollider.h"
#include "game/enemy/EnemyHorror.h"
#include "game/enemy/EnemyCreep.h"
#include "game/enemy/EnemyCreep2.h"
#include "game/enemy/EnemyGaroo.h"
#include "game/enemy/EnemyGaroo2.h"
#include "game/enemy/EnemyLongTail.h"
#include "game/enemy/EnemyLongTail2.h"
#include "game/enemy/EnemyPirania.h"
#include "game/enemy/EnemySoldier.h"
#include "game/enemy/EnemySoldierBoss.h"
#include "game/enemy/ParticleCollisionEventSender.h"

namespace pomra {

void RegisterEnemyComponents() {
  using engine::ComponentTypes;
  // The kinds below derive from this type, and EnemyContactCollider looks for it among its
  // parents.
  ComponentTypes::Register<EnemyBase>();
  // A jumper's _jumpCollider is a Ref to this type, bound when the kind is serialized.
  ComponentTypes::Register<EnemyAttackCollider>();
  ComponentTypes::Register<EnemyContactCollider>();
  ComponentTypes::Register<CollisionListner>();
  ComponentTypes::Register<ParticleCollisionEventSender>();
  ComponentTypes::Register<EffectPlayer>();
  // Projectiles.
  ComponentTypes::Register<EnemyBullet>();
  // The pool is itself a component; it names the bullet template by path in its constructor.
  ComponentTypes::Register<EnemyBulletPool>();
  // This relay and the next share one header, EnemyBulletRelays.h.
  ComponentTypes::Register<EnemyBulletCollider>();
  ComponentTypes::Register<EnemyBulletParticleCollision>();
  ComponentTypes::Register<EnemyBulletHoming>();
  ComponentTypes::Register<EnemyBulletToonProjectile>();
  ComponentTypes::Register<EnemyBulletOrb>();
  ComponentTypes::Register<EnemyBulletParticleBase>();
  ComponentTypes::Register<EnemyBulletBubble>();
  ComponentTypes::Register<EnemyBulletFire>();
  ComponentTypes::Register<EnemyBulletThumder>();
  ComponentTypes::Register<EnemyBulletMeteo>();
  ComponentTypes::Register<EnemyBulletLaserParticle>();
  // Chasers.
  ComponentTypes::Register<EnemySoldier>();
  ComponentTypes::Register<EnemySoldierBoss>();
  ComponentTypes::Register<EnemyHorror>();
  ComponentTypes::Register<EnemyCreep>();
  ComponentTypes::Register<EnemyCreep2>();
  // Jumpers and tacklers.
  ComponentTypes::Register<EnemyGaroo>();
  ComponentTypes::Register<EnemyGaroo2>();
  ComponentTypes::Register<EnemyLongTail>();
  ComponentTypes::Register<EnemyLongTail2>();
  ComponentTypes::Register<EnemyPirania>();
  // Has no include line of its own; the type arrives through one of the headers above.
  ComponentTypes::Register<EnemyPirania2>();
}

}  // namespace pomra
