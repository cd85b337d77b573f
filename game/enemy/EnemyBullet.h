#pragma once
// The enemies' bullet: a Bullet that flies straight, homes or arcs, hurts the
// heroine on contact, flies on past enemies, gimmicks, bullets and drones,
// breaks on walls and shields with a short effect, and is turned back on its
// owner by her shield-combo shell. Slowed by her SlowBullet skill through the
// stage's EnemyBulletSpeedRate.
//
// Template "Prefabs/Enemy/Bullet/EnemyBullet": _normalBulletCollider and
// _parabolaBulletCollider (children with the straight and the arc visual,
// each with a trigger and an EnemyBulletCollider), _breakEffect, and the
// Bullet settings (_speed, _playRigidBody, _rigidbody).

#include <array>

#include "engine/core/Ref.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyBulletRelays.h"
#include "game/player/Bullet.h"

namespace pomra {

class EnemyBullet : public Bullet {
  ENGINE_COMPONENT(EnemyBullet)
 public:
  static constexpr std::array<ElementType, 0> ELEM_EMPTY{};
  static constexpr float ALLIVE_TIME = 15.0f;       // seconds a straight shot flies at most
  static constexpr float BREAK_EFFECT_TIME = 0.2f;  // seconds the break effect shows

  void Serialize(engine::Archive& ar) override;
  // Leaves its attacker card, naming whoever fired the current shot.
  void Awake() override;

  void Initialize() override;
  void OnPop() override;
  void SetBulletType(BulletType type) override;
  void SetSpeed(float speed) override;
  void SetDeleteTime(float time) override;
  void SetAliveTimer(float time) { _aliveTime = time; }
  void SetOwner(EnemyBase* owner);
  EnemyBase* GetOwner() const { return _owner.get(); }
  void OnHit(engine::GameObject* obj) override;
  void Update() override;

  bool IsBreaking() const { return _breakTimer > 0; }

  // The kinds an enemy owns instead of the pool (homing, toon, orb): made
  // with it, hidden rather than returned when they end.
  virtual bool IsOwned() const { return false; }
  // One frame after the enemy made it.
  void Init();
  // Shown and flying again (after Fire).
  void RegisterUpdateManager();
  void UnRegisterManager();

 protected:
  void BulletUpdate(float dt) override;
  virtual void DamageToPlayer(engine::GameObject* obj);
  virtual void FinishBreakEffect();
  void HideVisuals();
  void OwnedFinish();
  static float SpeedRate();

  engine::Ref<EnemyBulletCollider> _normalBulletCollider;
  engine::Ref<EnemyBulletCollider> _parabolaBulletCollider;
  engine::Ref<engine::GameObject> _breakEffect;
  engine::GameObject* _normalBullet = nullptr;
  engine::GameObject* _parabolaBullet = nullptr;
  engine::Ref<EnemyBase> _owner;
  float _aliveTime = ALLIVE_TIME;
  float _breakTimer = 0;
  float _templateSpeed = 0;  // units/s the template gives, before any slow-down
};

}  // namespace pomra
