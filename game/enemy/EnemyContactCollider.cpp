/*
 * Passes each trigger entry and stay to the parent enemy's OnContact. The enemy is looked up once
 * in Awake; without one, contacts are ignored.
 */
#include "game/enemy/EnemyContactCollider.h"

#include "engine/core/GameObject.h"
#include "game/enemy/EnemyBase.h"

namespace pomra {

void EnemyContactCollider::Awake() { _owner = gameObject()->GetComponentInParent<EnemyBase>(); }

void EnemyContactCollider::OnTriggerEnter(engine::Collider* other) {
  if (_owner) _owner->OnContact(other);
}

void EnemyContactCollider::OnTriggerStay(engine::Collider* other) {
  if (_owner) _owner->OnContact(other);
}

}  // namespace pomra
