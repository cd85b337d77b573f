#include "game/player/PlayerWeaponComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/player/PlayerBulletPool.h"

namespace pomra {

void RegisterPlayerWeaponComponents() {
  engine::ComponentTypes::Register<Bullet>();
  engine::ComponentTypes::Register<PlayerBullet>();
  engine::ComponentTypes::Register<PlayerBulletBreakEffect>();
  engine::ComponentTypes::Register<PlayerBulletPool>();
  engine::ComponentTypes::Register<PlayerBulletBreakEffectPool>();
}

}  // namespace pomra
