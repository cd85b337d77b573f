#pragma once
// Sits on a particle system and forwards its particles' collisions: first the
// object hit, then each contact point with it (the laser places its hit
// volume there).

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/fx/ParticleCollision.h"

namespace engine {
class ParticleSystem;
}

namespace pomra {

class ParticleCollisionEventSender : public engine::Behaviour {
  ENGINE_COMPONENT(ParticleCollisionEventSender)
 public:
  void Awake() override;
  void OnParticleCollision(engine::GameObject* other) override;

  std::function<void(engine::GameObject*)> OnCollisionCallback;
  std::function<void(engine::GameObject*, engine::Vector3)> OnCollisionPosCallback;

 private:
  engine::ParticleSystem* _particleSystem = nullptr;
  std::vector<engine::ParticleCollisionEvent> _collisionEvents;  // reused every hit
};

}  // namespace pomra
