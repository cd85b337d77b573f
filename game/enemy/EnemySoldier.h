#pragma once
// The plain chaser: walks to the heroine over the navigation mesh, stops
// within ATTACK_RANGE, waits, then strikes once with a short-lived volume.
//   Move --(in range)--> Wait --(timer)--> Attack --(timer)--> Move
// Template "Prefabs/Enemy/EnemySoldier": MOVE_SPEED [0.8 units/s],
// ATTACK_RANGE [1.2], _attackCollider (the strike volume, an
// EnemyAttackCollider child, hidden), plus every EnemyBase setting.

#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyChase.h"
#include "game/enemy/EnemyStrike.h"

namespace pomra {

class EnemySoldier : public EnemyBase {
  ENGINE_COMPONENT(EnemySoldier)
 public:
  static constexpr float ATTACK_DELAY_TIME = 0.5f;  // seconds into Attack the strike lands
  static constexpr int STRIKE_FRAMES = 3;           // frames the strike volume stays on

  void Serialize(engine::Archive& ar) override;

  void Init() override;
  void ChangeState() override;
  void ChangeMove() override;
  void ChangeWait() override;
  void ChangeAttack() override;
  void MoveUpdate() override;
  void AttackUpdate() override { SetRotationToPlayer(); }
  // It flinches only while walking.
  bool IsCanChangeDamageState() const override { return _state != State::Wait && _state != State::Attack; }
  bool CheckStateTimer() const override { return _state != State::Move; }
  void Death() override;

  bool IsStriking() const { return _strike.ActiveVolume() >= 0; }

  float MOVE_SPEED = 0.8f;    // units/s
  float ATTACK_RANGE = 1.2f;  // units

 protected:
  void FrameUpdate(float dt) override { _strike.Tick(dt); }

  EnemyChase _chase;
  EnemyStrike _strike;
};

}  // namespace pomra
