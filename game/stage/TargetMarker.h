#pragma once
// The ring under the enemy the heroine aims at; a boss gets its own ring.
// It follows its target every frame and lets go once the target dies or
// disappears.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pomra {

class EnemyBase;

class TargetMarker : public engine::Behaviour {
  ENGINE_COMPONENT(TargetMarker)
 public:
  static constexpr float HEIGHT = 0.25f;

  void Serialize(engine::Archive& ar) override { ar("_marker", _marker)("_bossMarker", _bossMarker); }
  void Awake() override;
  void LateUpdate() override;

  void SetActive(bool visible);
  void SetTarget(EnemyBase* enemy);
  EnemyBase* Target() const { return _target; }

  engine::Ref<engine::GameObject> _marker;
  engine::Ref<engine::GameObject> _bossMarker;

 private:
  void UpdatePosition();

  engine::Transform* _transform = nullptr;
  EnemyBase* _target = nullptr;
  // Floors unload their enemies; the reference says whether the target still exists.
  engine::Ref<engine::GameObject> _targetObject;
};

}  // namespace pomra
