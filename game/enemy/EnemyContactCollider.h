#pragma once
// The trigger around an enemy's body that touches the heroine. It sits on a
// child of the enemy on the effect-collider layer, which meets the heroine
// alone, so bullets and walls see only the enemy's body collider. Entries and
// every step she stays inside go to the enemy, which keeps the cool-down.

#include "engine/core/Behaviour.h"

namespace pomra {

class EnemyBase;

class EnemyContactCollider : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyContactCollider)
 public:
  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;

 private:
  EnemyBase* _owner = nullptr;
};

}  // namespace pomra
