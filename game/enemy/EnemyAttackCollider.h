#pragma once
// The trigger volume of an enemy's strike (a claw, an arm, a landing zone).
// Kinds switch a strike on by activating the volume's object and off by
// deactivating it; the callback decides whether the heroine was struck. A
// volume that stays on over several frames strikes once per entry.

#include <functional>

#include "engine/core/Behaviour.h"

namespace pomra {

class EnemyAttackCollider : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyAttackCollider)
 public:
  using Callback = std::function<void(engine::Collider*)>;

  void Awake() override;
  void SetCallback(Callback callback) { _onTriggerEnterCallback = std::move(callback); }
  // Switches the volume's own collider (the object stays as it is).
  void SetEnableCollider(bool isEnable);
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  Callback _onTriggerEnterCallback;
  engine::Collider* _collider = nullptr;
};

}  // namespace pomra
