/*
 * Hands each particle collision to two optional callbacks, the second called once per contact
 * point, using the particle system looked up in Awake.
 */
#include "game/enemy/ParticleCollisionEventSender.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystemComponent.h"

namespace pomra {

void ParticleCollisionEventSender::Awake() {
  _particleSystem = gameObject()->GetComponent<engine::ParticleSystem>();
  _collisionEvents.reserve(16);
}

void ParticleCollisionEventSender::OnParticleCollision(engine::GameObject* other) {
  if (OnCollisionCallback) OnCollisionCallback(other);
  // Contact points are fetched only when someone listens for them.
  if (!OnCollisionPosCallback || !_particleSystem) return;
  _collisionEvents.clear();
  _particleSystem->GetCollisionEvents(other, _collisionEvents);
  for (const engine::ParticleCollisionEvent& e : _collisionEvents) OnCollisionPosCallback(other, e.intersection);
}

}  // namespace pomra
