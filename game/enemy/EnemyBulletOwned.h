#pragma once
// Enemy bullets that belong to their enemy instead of the pool: made with
// it, shown when fired, hidden (not returned) when they end, destroyed with
// it. The enemy picks one that is not alive, puts its muzzle back in place
// and fires.
//   EnemyBulletHoming: steers toward its homing target every step.
//   EnemyBulletToonProjectile: fires only when nothing stands between the
//     muzzle and its own enemy (a muzzle behind a wall stays silent).
//   EnemyBulletOrb: tells its enemy when it reaches the heroine, and hurts
//     her only while the enemy allows it.

#include <functional>

#include "game/enemy/EnemyBullet.h"

namespace pomra {

class EnemyBulletHoming : public EnemyBullet {
  ENGINE_COMPONENT(EnemyBulletHoming)
 public:
  bool IsOwned() const override { return true; }
};

class EnemyBulletToonProjectile : public EnemyBullet {
  ENGINE_COMPONENT(EnemyBulletToonProjectile)
 public:
  bool IsOwned() const override { return true; }
  static constexpr uint32_t RAY_LAYERS = 6656;  // enemies and both kinds of wall
  // True when it fired.
  bool FireOnRayCheck(engine::Transform* parent, EnemyBase* enemy);
};

class EnemyBulletOrb : public EnemyBullet {
  ENGINE_COMPONENT(EnemyBulletOrb)
 public:
  bool IsOwned() const override { return true; }
  void Init(std::function<void()> callback);

 protected:
  void DamageToPlayer(engine::GameObject* obj) override;

 private:
  std::function<void()> _hitCallback;
};

}  // namespace pomra
