#pragma once
// A double tackler: two rushes with a short pause between, each at where
// the heroine is when it starts.
//   Wait --> Move --> Wait2 (WAIT2_TIME ± spread) --> Move --> Wait, all on the timer
// Template "Prefabs/Enemy/EnemyLongTail2": WAIT_SPEED [0.2], MOVE_SPEED [3],
// WAIT2_TIME [0.4 s], WAIT2_CHANGE_RANDOM_TIME [0.1 s].

#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyCycle.h"

namespace pomra {

class EnemyLongTail2 : public EnemyBase {
  ENGINE_COMPONENT(EnemyLongTail2)
 public:
  void Serialize(engine::Archive& ar) override;

  void ChangeState() override;
  void ChangeWait() override;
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
  EnemyRound _round;
};

}  // namespace pomra
