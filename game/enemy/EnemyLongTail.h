#pragma once
// A tackler: creeps toward the heroine, then rushes at the spot where she
// stood, on its timer.   Wait <--(timer)--> Move (rush)
// Template "Prefabs/Enemy/EnemyLongTail": WAIT_SPEED [0.2 units/s creep],
// MOVE_SPEED [3 units/s rush].

#include "game/enemy/EnemyBase.h"

namespace pomra {

class EnemyLongTail : public EnemyBase {
  ENGINE_COMPONENT(EnemyLongTail)
 public:
  void Serialize(engine::Archive& ar) override;

  void ChangeState() override;
  void ChangeWait() override;
  void ChangeMove() override;
  void WaitUpdate() override;
  void MoveUpdate() override;

  engine::Vector3 RushTarget() const { return _playerPos; }

  float WAIT_SPEED = 0.2f;
  float MOVE_SPEED = 3.0f;

 protected:
  engine::Vector3 _playerPos;
};

}  // namespace pomra
