/*
 * Runs a chaser whose walk ends by distance and whose other states end by timer. MoveUpdate steers
 * through _chase and changes state once in range; ChangeAttack starts _strike, which FrameUpdate
 * then ticks whatever the state. Serialize has to bind the strike volume before Init, which hooks
 * and hides it.
 */
#include "game/enemy/EnemySoldier.h"

#include "game/enemy/EnemyCycle.h"

namespace pomra {

void EnemySoldier::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("MOVE_SPEED", MOVE_SPEED)("ATTACK_RANGE", ATTACK_RANGE)("_attackCollider", _strike.Volume(0));
}

void EnemySoldier::Init() {
  _chase.Note(_transform);
  // One volume, on after 0.5 s for 3 frames. The timing names no sound, so ChangeAttack plays one
  // itself.
  _strike.Init(this, 1, {.delay = ATTACK_DELAY_TIME, .holdFrames = STRIKE_FRAMES});
  _state = State::Move;
  ChangeMove();
}

void EnemySoldier::ChangeState() {
  EnemyBase::ChangeState();
  EnterState(EnemyCycle::Next(EnemyCycle::CHASE, _state));
}

void EnemySoldier::ChangeMove() {
  _strike.SetVisible(0, false);
  SetNavEnabled(true);
  PlayIdleAnimation();
  EnemyBase::ChangeMove();
}

void EnemySoldier::ChangeWait() {
  _strike.SetVisible(0, false);
  SetNavEnabled(false);
  SetNavSpeed(0);
  EnemyBase::ChangeWait();
}

void EnemySoldier::ChangeAttack() {
  SetNavSpeed(0);
  SetRotationToPlayer(nullptr, true);
  PlayAttackAnimation();
  _strike.Start();
  PlaySe(SoundDefine::SeType::EnemyAttackPhysical1);
  EnemyBase::ChangeAttack();
}

void EnemySoldier::MoveUpdate() {
  if (HasPlayer() && _chase.Reached(_transform, _navAgent, PlayerPosition(), MOVE_SPEED, ATTACK_RANGE)) ChangeState();
}

void EnemySoldier::Death() {
  _strike.Stop();
  EnemyBase::Death();
}

}  // namespace pomra
