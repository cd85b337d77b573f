/*
 * Runs a chaser that walks into range, waits, then strikes with three fire volumes in turn.
 * EnemyCycle::CHASE gives the order of states, EnemyChase the walk and EnemyStrike the timed
 * volumes, ticked once a frame.
 */
#include "game/enemy/EnemyHorror.h"

#include "game/enemy/EnemyCycle.h"

namespace pomra {

void EnemyHorror::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("MOVE_SPEED", MOVE_SPEED)("ATTACK_RANGE", ATTACK_RANGE);
  ar("_attackCollider", _strike.Volume(0))("_attackCollider2", _strike.Volume(1))(
      "_attackCollider3", _strike.Volume(2));
}

void EnemyHorror::Init() {
  _chase.Note(_transform);
  // Each volume in turn: its sound, on for the interval, off for a frame.
  _strike.Init(this, 3,
               {.delay = ATTACK_DELAY_TIME,
                .holdSeconds = ATTACK_INTERVAL_TIME,
                .gapFrames = 1,
                .se = SoundDefine::SeType::EnemyAttackPhysical1},
               BULLET_TYPE_ARRAY);
  // Starts in Move without going through ChangeState, so the state is set before its entry method
  // runs.
  _state = State::Move;
  ChangeMove();
}

void EnemyHorror::ChangeState() {
  EnemyBase::ChangeState();
  _strike.SetVisible(0, false);
  EnterState(EnemyCycle::Next(EnemyCycle::CHASE, _state));
}

void EnemyHorror::ChangeMove() {
  _strike.SetVisible(0, false);
  // ChangeWait switched the agent off, and EnemyChase::Step gives no destination to a disabled
  // one.
  SetNavEnabled(true);
  PlayMoveAnimation();
  EnemyBase::ChangeMove();
}

void EnemyHorror::ChangeWait() {
  SetNavEnabled(false);
  SetNavSpeed(0);
  EnemyBase::ChangeWait();
}

void EnemyHorror::ChangeAttack() {
  SetNavSpeed(0);
  SetRotationToPlayer(nullptr, true);
  PlayAttackAnimation();
  // The strikes begin about 0.4, 1.15 and 1.9 s into the attack, plus the one-frame gaps.
  _strike.Start();
  EnemyBase::ChangeAttack();
}

void EnemyHorror::MoveUpdate() {
  EnemyBase::MoveUpdate();
  // Only coming into range ends Move, as the state timer is not checked there.
  if (HasPlayer() && _chase.Reached(_transform, _navAgent, PlayerPosition(), MOVE_SPEED, ATTACK_RANGE)) ChangeState();
}

void EnemyHorror::Death() {
  _strike.Stop();
  EnemyBase::Death();
}

}  // namespace pomra
