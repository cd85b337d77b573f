#pragma once
// A sub-weapon drone floating beside the heroine: every interval it fires its
// laser at the nearest enemy it can see, and otherwise keeps looking at it.

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/data/MasterSkill.h"
#include "game/data/TableBase.h"
#include "game/player/Laser.h"

namespace pomra {

class PlayerParams;

class FunnelController : public engine::Behaviour {
  ENGINE_COMPONENT(FunnelController)
 public:
  static constexpr const char* FIRE_TRIGGER = "Relax Take Damage";
  static constexpr const char* ROOT_NODE = "RigMain";

  struct SkillEntry : KeyAndValue<ElementType, engine::Ref<engine::GameObject>> {};
  using SkillTable = TableBase<ElementType, engine::Ref<engine::GameObject>, SkillEntry>;

  void Serialize(engine::Archive& ar) override;
  // After animation: the drone's body turns to what it looks at.
  void LateUpdate() override;

  void Initialize(PlayerParams* params);
  void SetVisible(bool visible);
  void OnUpdate(float dt);
  void SetSkillType(SkillType skill);
  int GetDamage() const;

  // Seconds between shots: halved by the sub-weapon combo.
  float Interval() const;
  ElementType Elem() const { return _elem; }
  float CoolTime() const { return _coolTime; }
  bool Visible() const { return _visible; }
  Laser* GetLaser() const { return _laser.get(); }

 private:
  float _defaultInterval = 2.0f;
  float _comboInterval = 1.0f;
  engine::Ref<Laser> _laser;
  SkillTable _objTable;
  engine::Ref<engine::Animator> _animator;
  const MasterSkillEntity* _skillData = nullptr;
  ElementType _elem = ElementType::Fire;
  float _coolTime = 0;
  PlayerParams* _player = nullptr;
  bool _visible = false;
  engine::Ref<engine::Transform> _rootTransform;
  engine::Ref<engine::Transform> _lookAtTarget;
  // Turn after looking at the target, for a model whose nose is not its +z.
  engine::Vector3 _lookRotationOffset{0, 90, 90};
};

}  // namespace pomra
