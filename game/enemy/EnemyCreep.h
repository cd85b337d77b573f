#pragma once
// A ghost that lies faded and untouchable while it waits, comes out to walk
// to the heroine, pauses within reach and strikes once.
//   Wait --(timer)--> Move --(in range)--> Wait2 --(WAIT2_TIME)--> Attack --(timer)--> Wait
// Template "Prefabs/Enemy/EnemyCreep": MOVE_SPEED [0.8], ATTACK_RANGE [1.0],
// WAIT2_TIME [1.0 s, no spread], _attackCollider.

#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyChase.h"
#include "game/enemy/EnemyStrike.h"

namespace pomra {

// The creeps' two looks: faded (no collider, nothing hits it, it touches
// nothing) and solid.
struct EnemyCreepLook {
  static constexpr float FADED_ALPHA = 0.2f;
  static void FadeOut(EnemyBase& enemy);
  static void FadeIn(EnemyBase& enemy);
};

class EnemyCreep : public EnemyBase {
  ENGINE_COMPONENT(EnemyCreep)
 public:
  static constexpr float ATTACK_DELAY_TIME = 0.6f;
  static constexpr int STRIKE_FRAMES = 3;

  void Serialize(engine::Archive& ar) override;

  void Init() override;
  void ChangeState() override;
  void ChangeWait() override;
  void ChangeMove() override;
  void ChangeWait2() override;
  void ChangeAttack() override;
  void MoveUpdate() override;
  bool IsCanChangeDamageState() const override { return _state != State::Wait2 && _state != State::Attack; }
  bool CheckStateTimer() const override { return _state != State::Move; }
  void Death() override;

  bool IsStriking() const { return _strike.ActiveVolume() >= 0; }

  float MOVE_SPEED = 0.8f;
  float ATTACK_RANGE = 1.0f;
  float WAIT2_TIME = 1.0f;  // seconds

 protected:
  void FrameUpdate(float dt) override { _strike.Tick(dt); }

 private:
  EnemyChase _chase;
  EnemyStrike _strike;
};

}  // namespace pomra
