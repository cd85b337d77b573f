#pragma once
// A chaser whose attack is three burning strikes in a row, each from its own
// volume, 0.75 s apart.
//   Move --(in range)--> Wait --(timer)--> Attack --(timer)--> Move
// Template "Prefabs/Enemy/EnemyHorror": MOVE_SPEED [0.8], ATTACK_RANGE [1.2],
// _attackCollider, _attackCollider2, _attackCollider3 (hidden strike volumes).

#include <array>

#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyChase.h"
#include "game/enemy/EnemyStrike.h"

namespace pomra {

class EnemyHorror : public EnemyBase {
  ENGINE_COMPONENT(EnemyHorror)
 public:
  static constexpr float ATTACK_DELAY_TIME = 0.4f;     // seconds before the first strike
  static constexpr float ATTACK_INTERVAL_TIME = 0.75f;  // seconds each strike stays on
  static constexpr std::array<ElementType, 1> BULLET_TYPE_ARRAY = {ElementType::Fire};

  void Serialize(engine::Archive& ar) override;

  void Init() override;
  void ChangeState() override;
  void ChangeMove() override;
  void ChangeWait() override;
  void ChangeAttack() override;
  void MoveUpdate() override;
  void AttackUpdate() override { SetRotationToPlayer(); }
  bool IsCanChangeDamageState() const override { return _state != State::Wait && _state != State::Attack; }
  bool CheckStateTimer() const override { return _state != State::Move; }
  void Death() override;

  // Which of the three strike volumes is on (-1: none).
  int ActiveStrike() const { return _strike.ActiveVolume(); }

  float MOVE_SPEED = 0.8f;
  float ATTACK_RANGE = 1.2f;

 protected:
  void FrameUpdate(float dt) override { _strike.Tick(dt); }

 private:
  EnemyChase _chase;
  EnemyStrike _strike;
};

}  // namespace pomra
