#pragma once
// A jumper that leaps JUMP_NUM times in a row, pausing WAIT2_TIME between
// leaps, then rests before the next round.
//   Move (leap) --(landing)--> Wait2 --(WAIT2_TIME)--> Move ... after the
//   JUMP_NUM-th landing --> Wait (timer) --> Move
// Template "Prefabs/Enemy/EnemyGaroo2": JUMP_TIME [1.0 s], JUMP_HEIGHT [1.0],
// JUMP_NUM [3], WAIT2_TIME [0.4 s], MOVE_SPEED [0.8], _jumpCollider.

#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyCycle.h"
#include "game/enemy/EnemyJump.h"

namespace pomra {

class EnemyGaroo2 : public EnemyBase {
  ENGINE_COMPONENT(EnemyGaroo2)
 public:
  static constexpr float ANIME_JUMP_WAIT_TIME = EnemyJump::ANIME_JUMP_WAIT_TIME;

  void Serialize(engine::Archive& ar) override;

  void Init() override;
  void ChangeState() override;
  void ChangeMove() override;
  void ChangeWait() override;
  void ChangeWait2() override;
  void MoveUpdate() override;
  void WaitUpdate() override { SetRotationToPlayer(); }
  void Wait2Update() override { SetRotationToPlayer(); }
  bool CheckStateTimer() const override { return _state != State::Move; }
  void Death() override;

  int JumpCount() const { return _round._count; }
  engine::Vector3 JumpGoal() const { return _leap.Goal(); }

  float MOVE_SPEED = 0.8f;
  float JUMP_TIME = 1.0f;
  float JUMP_HEIGHT = 1.0f;
  int32_t JUMP_NUM = 3;
  float WAIT2_TIME = 0.4f;

 protected:
  void FrameUpdate(float) override { _leap.Tick(); }

 private:
  EnemyLeap _leap;
  EnemyRound _round;
};

}  // namespace pomra
