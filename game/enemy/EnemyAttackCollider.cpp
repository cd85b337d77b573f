/*
 * Hands each trigger entry on a strike volume to the callback its owner has set. Without a
 * callback the entry is dropped, and the collider switch does nothing until Awake has found a
 * collider.
 */
#include "game/enemy/EnemyAttackCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace pomra {

void EnemyAttackCollider::Awake() { _collider = gameObject()->GetComponent<engine::Collider>(); }

void EnemyAttackCollider::SetEnableCollider(bool isEnable) {
  if (_collider) _collider->set_enabled(isEnable);
}

void EnemyAttackCollider::OnTriggerEnter(engine::Collider* other) {
  if (_onTriggerEnterCallback) _onTriggerEnterCallback(other);
}

}  // namespace pomra
