#pragma once
// The creep that never strikes: it fades in to walk at the heroine and out
// again on its timer; only its body hurts.
//   Wait <--(timer)--> Move
// Template "Prefabs/Enemy/EnemyCreep2": MOVE_SPEED [0.8].

#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyChase.h"

namespace pomra {

class EnemyCreep2 : public EnemyBase {
  ENGINE_COMPONENT(EnemyCreep2)
 public:
  void Serialize(engine::Archive& ar) override;

  void Init() override;
  void ChangeState() override;
  void ChangeWait() override;
  void ChangeMove() override;
  void MoveUpdate() override;

  float MOVE_SPEED = 0.8f;

 private:
  EnemyChase _chase;
};

}  // namespace pomra
