#pragma once
// A development stand for the heroine's weapons: on its own floor of training
// targets it grants the listed skills and fires her volleys from the object
// it sits on, so the orbs, shields, drones, lasers, extra shots and elements
// can be looked at without a run. Used by test scenes only.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/frame/Enums.h"
#include "game/frame/IHPHolder.h"
#include "game/player/PlayerSkillObjects.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra {

class PlayerParams;

// A training target: takes every hit and never falls.
class PlayerWeaponTarget : public engine::Behaviour, public IHPHolder {
  ENGINE_COMPONENT(PlayerWeaponTarget)
 public:
  int32_t CurrentHp() const override { return MAX_HP; }
  int32_t MaxHp() const override { return MAX_HP; }
  int32_t DefaultMaxHp() const override { return MAX_HP; }
  float HpBarHight() const override { return 0; }
  bool DispHpText() const override { return false; }
  bool HpBarFlexible() const override { return false; }
  engine::Transform* GetTransform() override { return transform(); }
  int32_t OnDamage(int32_t damage, ElementTypes, bool, engine::GameObject*, bool) override { return damage; }

 private:
  static constexpr int32_t MAX_HP = 1'000'000;
};

class PlayerWeaponShowcase : public engine::Behaviour, private PlayerStageQuery::Provider {
  ENGINE_COMPONENT(PlayerWeaponShowcase)
 public:
  PlayerWeaponShowcase();
  ~PlayerWeaponShowcase() override;

  void Serialize(engine::Archive& ar) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void FireVolley();
  void Shot(engine::Transform* emitter, int direction);

  // Provider: a floor of the targets below `_targets`.
  bool HasStage() const override { return true; }
  int Chapter() const override { return 1; }
  int Area() const override { return 1; }
  bool IsBossFloor() const override { return false; }
  engine::Transform* StageTransform() const override { return _stageRoot; }
  float EnemyBulletSpeedRate() const override { return 1; }
  void SetEnemyBulletSpeedRate(float) override {}
  void PlayShake(bool) override {}
  std::span<EnemyBase* const> Enemys() const override { return _enemys; }
  EnemyBase* FindNearestEnemy(std::span<EnemyBase* const> ignoreList) const override;
  EnemyBase* EnemyOf(engine::GameObject* obj) const override;
  IHPHolder* HpOf(EnemyBase* enemy) const override;
  bool IsBoss(EnemyBase*) const override { return false; }
  PlayerStageQuery::MoveStyle MoveStyleOf(EnemyBase*) const override { return PlayerStageQuery::MoveStyle::Ground; }
  engine::Transform* PlayerTransform() const override { return transform(); }
  PlayerParams* GetPlayerParams() const override { return _params.get(); }
  bool IsPlayerPlaying() const override { return true; }

  std::vector<int> _skills;           // SkillType values, once per level
  float _volleyInterval = 0.5f;       // seconds between volleys; 0 fires none
  engine::Ref<engine::Transform> _targets;  // parent of the training targets

  std::unique_ptr<PlayerParams> _params;
  PlayerSkillObjects _objects;
  engine::Transform* _stageRoot = nullptr;
  std::vector<EnemyBase*> _enemys;  // the targets, as the bullets see enemies
  float _volleyTimer = 0;
  bool _started = false;
};

}  // namespace pomra
