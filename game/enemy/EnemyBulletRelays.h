#pragma once
// Relays on an enemy bullet's pieces: a bullet's visual child reports what its
// trigger touched; a meteor's strike reports what its particles hit.

#include <functional>

#include "engine/core/Behaviour.h"

namespace pomra {

class EnemyBulletCollider : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyBulletCollider)
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  std::function<void(engine::GameObject*)> OnHitAction;
};

class EnemyBulletParticleCollision : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyBulletParticleCollision)
 public:
  void OnParticleCollision(engine::GameObject* other) override;
  std::function<void(engine::GameObject*)> OnHitCallback;
};

}  // namespace pomra
