#pragma once
// The shield combo's contact shell: a child of the heroine, shown while she
// is invincible with the combo. It does not turn with her, and every enemy
// that runs into it is hurt by its own contact damage.

#include <array>

#include "engine/core/Behaviour.h"
#include "game/frame/IHPHolder.h"

namespace pomra {

class PlayerController;

class ShieldComboController : public engine::Behaviour {
  ENGINE_COMPONENT(ShieldComboController)
 public:
  static constexpr std::array<ElementType, 0> ELEM_EMPTY{};

  void Initialize(PlayerController* player);
  // Shows or hides the shell's object.
  void SetEnable(bool enable);

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void HitEnemy(engine::GameObject* obj);

  PlayerController* _player = nullptr;
};

}  // namespace pomra
