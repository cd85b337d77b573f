#pragma once
// The heroine's bullets and their break effects: fixed stocks made when the
// stage starts; an empty pool lends nothing and the shot or effect is skipped.

#include "game/frame/ObjectPool.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerBulletBreakEffect.h"

namespace pomra {

class PlayerBulletPool : public ObjectPool<PlayerBullet, PlayerBulletPool> {
  ENGINE_COMPONENT(PlayerBulletPool)
 public:
  static constexpr int POOL_SIZE = 50;
  PlayerBulletPool() { _baseTemplate = "Prefabs/Bullet/PlayerBullet"; }
  int PoolSize() const override { return POOL_SIZE; }
};

class PlayerBulletBreakEffectPool : public ObjectPool<PlayerBulletBreakEffect, PlayerBulletBreakEffectPool> {
  ENGINE_COMPONENT(PlayerBulletBreakEffectPool)
 public:
  static constexpr int POOL_SIZE = 50;
  PlayerBulletBreakEffectPool() { _baseTemplate = "Prefabs/Bullet/PlayerBulletBreakEffect"; }
  int PoolSize() const override { return POOL_SIZE; }
};

}  // namespace pomra
