/*
 * Awake looks up the parent orb once and each trigger entry goes to its OnHit; without an orb the
 * entry is dropped.
 */
#include "game/player/CircleBulletTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/CircleBullet.h"

namespace pomra {

void CircleBulletTrigger::Awake() { _circle = gameObject()->GetComponentInParent<CircleBullet>(); }

void CircleBulletTrigger::OnTriggerEnter(engine::Collider* other) {
  if (_circle && other) _circle->OnHit(other->gameObject());
}

}  // namespace pomra
