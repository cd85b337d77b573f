/*
 * Passes trigger and particle hits to the callback its owner has set; with none set the hit is
 * dropped.
 */
#include "game/enemy/EnemyBulletRelays.h"

#include "engine/physics/Collider.h"

namespace pomra {

void EnemyBulletCollider::OnTriggerEnter(engine::Collider* other) {
  if (OnHitAction && other) OnHitAction(other->gameObject());
}

void EnemyBulletParticleCollision::OnParticleCollision(engine::GameObject* other) {
  if (OnHitCallback) OnHitCallback(other);
}

}  // namespace pomra
