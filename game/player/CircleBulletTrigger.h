#pragma once
// One of an orb's trigger volumes: reports what enters it to the orb above.

#include "engine/core/Behaviour.h"

namespace pomra {

class CircleBullet;

class CircleBulletTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(CircleBulletTrigger)
 public:
  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  CircleBullet* _circle = nullptr;
};

}  // namespace pomra
