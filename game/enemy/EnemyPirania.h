#pragma once
// The fish tacklers: as the long tails, remembering the way they last swam
// so the target marker trails a little behind them.
//   EnemyPirania:  Wait <--(timer)--> Move (rush)
//   EnemyPirania2: Wait --> Move --> Wait2 --> Move --> Wait (two rushes)
// Templates "Prefabs/Enemy/EnemyPirania" and "EnemyPirania2": WAIT_SPEED
// [0.2], MOVE_SPEED [3]; EnemyPirania2 also WAIT2_TIME [0.4 s] and
// WAIT2_CHANGE_RANDOM_TIME [0.1 s].

#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyCycle.h"

namespace pomra {

class EnemyPirania : public EnemyBase {
  ENGINE_COMPONENT(EnemyPirania)
 public:
  void Serialize(engine::Archive& ar) override;

  engine::Vector3 GetTargetMarkerOffset() const override { return _diffPos * -0.25f; }
  void ChangeState() override;
  void ChangeMove() override;
  void WaitUpdate() override;
  void MoveUpdate() override;

  engine::Vector3 RushTarget() const { return _playerPos; }

  float WAIT_SPEED = 0.2f;
  float MOVE_SPEED = 3.0f;

 protected:
  engine::Vector3 _playerPos;
  engine::Vector3 _diffPos;
};

class EnemyPirania2 : public EnemyBase {
  ENGINE_COMPONENT(EnemyPirania2)
 public:
  void Serialize(engine::Archive& ar) override;

  engine::Vector3 GetTargetMarkerOffset() const override { return _diffPos * -0.25f; }
  void ChangeState() override;
  void ChangeMove() override;
  void ChangeWait2() override;
  void WaitUpdate() override;
  void Wait2Update() override;
  void MoveUpdate() override;

  engine::Vector3 RushTarget() const { return _playerPos; }

  float WAIT_SPEED = 0.2f;
  float MOVE_SPEED = 3.0f;
  float WAIT2_TIME = 0.4f;
  float WAIT2_CHANGE_RANDOM_TIME = 0.1f;

 private:
  engine::Vector3 _playerPos;
  engine::Vector3 _diffPos;
  EnemyRound _round;
};

}  // namespace pomra
