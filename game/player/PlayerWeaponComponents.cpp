/*
 * Enters the heroine's shots, pools and test stand into the engine's component registry with a
 * single call. Bullet and PlayerBullet each have their own entry, so a new weapon component needs
 * its own line too.
 */
#include "game/player/PlayerWeaponComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/player/CircleBullet.h"
#include "game/player/CircleBulletTrigger.h"
#include "game/player/FunnelController.h"
#include "game/player/Laser.h"
#include "game/player/PlayerBulletPool.h"
#include "game/player/PlayerWeaponShowcase.h"

namespace pomra {

void RegisterPlayerWeaponComponents() {
  engine::ComponentTypes::Register<Bullet>();
  engine::ComponentTypes::Register<PlayerBullet>();
  engine::ComponentTypes::Register<PlayerBulletBreakEffect>();
  engine::ComponentTypes::Register<PlayerBulletPool>();
  engine::ComponentTypes::Register<PlayerBulletBreakEffectPool>();
  engine::ComponentTypes::Register<CircleBullet>();
  engine::ComponentTypes::Register<CircleBulletTrigger>();
  engine::ComponentTypes::Register<FunnelController>();
  engine::ComponentTypes::Register<Laser>();
  engine::ComponentTypes::Register<PlayerWeaponShowcase>();
  // Declared in the showcase's header, hence no include of its own; the showcase finds its targets
  // by this type.
  engine::ComponentTypes::Register<PlayerWeaponTarget>();
}

}  // namespace pomra
