#pragma once
// The scene's stock of enemy bullets (100), made when the stage starts.

#include "game/enemy/EnemyBullet.h"
#include "game/frame/ObjectPool.h"

namespace pomra {

class EnemyBulletPool : public ObjectPool<EnemyBullet, EnemyBulletPool> {
  ENGINE_COMPONENT(EnemyBulletPool)
 public:
  static constexpr const char* BULLET_PATH = "Prefabs/Enemy/Bullet/EnemyBullet";
  EnemyBulletPool() { _baseTemplate = BULLET_PATH; }
};

}  // namespace pomra
