#pragma once
// Plays and stops a composite particle effect as one, and can make it follow
// a node (the heroine's heal glow, the goal's sparkles).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace pomra {

class EffectPlayer : public engine::Behaviour {
  ENGINE_COMPONENT(EffectPlayer)
 public:
  void Play();
  void Stop();
  // Copies the node's position every frame; null stops following.
  void SetFollow(engine::Transform* node);
  void FollowPlayer();
  void LateUpdate() override;

 private:
  void Collect();

  bool _collected = false;
  std::vector<engine::ParticleSystem*> _particles;
  engine::Ref<engine::Transform> _follow;
};

}  // namespace pomra
