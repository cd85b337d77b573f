/*
 * Adds the firing check and the hit callback that set two of the owned bullets apart from the
 * common one.
 */
#include "game/enemy/EnemyBulletOwned.h"

#include "engine/core/GameObject.h"
#include "game/enemy/EnemyBase.h"
#include "game/frame/GameDefine.h"
#include "game/frame/Utils.h"

namespace pomra {

bool EnemyBulletToonProjectile::FireOnRayCheck(engine::Transform* parent, EnemyBase* enemy) {
  if (!parent || !enemy) return false;
  engine::GameObject* first = Utils::RayCheck(parent->position(), enemy->GetTransform()->position(), RAY_LAYERS);
  // Only the tag is compared, so any enemy met first lets the shot go; hitting nothing does not.
  if (!first || !first->CompareTag(Tags::ENEMY)) return false;
  Fire(parent);
  RegisterUpdateManager();
  return true;
}

void EnemyBulletOrb::Init(std::function<void()> callback) {
  EnemyBullet::Init();
  _hitCallback = std::move(callback);
}

void EnemyBulletOrb::DamageToPlayer(engine::GameObject* obj) {
  // Called even when the damage below is withheld.
  if (_hitCallback) _hitCallback();
  if (EnemyBase* owner = GetOwner(); owner && owner->IsEnableBulletDamageToPlayer()) EnemyBullet::DamageToPlayer(obj);
}

}  // namespace pomra
