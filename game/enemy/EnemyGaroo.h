#pragma once
// A jumper that backs away from the heroine, stops to eye her, then leaps
// onto the spot where she stood; the landing shows a short dust volume and
// the re-enabled body does the damage.
//   Move (retreat, timer) --> Wait (timer) --> Move2 (the leap, until it lands) --> Move
// Template "Prefabs/Enemy/EnemyGaroo": MOVE_SPEED [0.8 units/s retreat],
// JUMP_TIME [1.0 s], JUMP_HEIGHT [1.0], _jumpCollider (landing volume).

#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyJump.h"

namespace pomra {

class EnemyGaroo : public EnemyBase {
  ENGINE_COMPONENT(EnemyGaroo)
 public:
  static constexpr float ANIME_JUMP_WAIT_TIME = EnemyJump::ANIME_JUMP_WAIT_TIME;

  void Serialize(engine::Archive& ar) override;

  void Init() override;
  void ChangeState() override;
  void ChangeMove() override;
  void ChangeWait() override;
  void ChangeMove2() override;
  void MoveUpdate() override;
  void WaitUpdate() override { SetRotationToPlayer(); }
  void Move2Update() override;
  bool CheckStateTimer() const override { return _state != State::Move2; }
  void Death() override;

  engine::Vector3 JumpGoal() const { return _leap.Goal(); }

  float MOVE_SPEED = 0.8f;
  float JUMP_TIME = 1.0f;  // seconds of flight after the crouch
  float JUMP_HEIGHT = 1.0f;

 protected:
  void FrameUpdate(float) override { _leap.Tick(); }

 private:
  EnemyLeap _leap;
  float _stateTimer = 0;
  engine::Vector3 _movePos;
  float _moveAngle = 0;
};

}  // namespace pomra
