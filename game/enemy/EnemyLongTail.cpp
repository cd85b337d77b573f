/*
 * Runs a tackler that alternates between a slow creep and a rush, with EnemyTackle doing the
 * movement.
 */
#include "game/enemy/EnemyLongTail.h"

#include "game/enemy/EnemyCycle.h"
#include "game/enemy/EnemyTackle.h"

namespace pomra {

void EnemyLongTail::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("WAIT_SPEED", WAIT_SPEED)("MOVE_SPEED", MOVE_SPEED);
}

void EnemyLongTail::ChangeState() {
  EnemyBase::ChangeState();
  EnterState(EnemyCycle::Next(EnemyCycle::SWAY, _state));
}

void EnemyLongTail::ChangeWait() {
  PlayIdleAnimation();
  EnemyBase::ChangeWait();
}

void EnemyLongTail::ChangeMove() {
  // Her position is taken once per rush, so she can step aside while it runs.
  _playerPos = EnemyTackle::StartRush(*this);
  // The callback changes only the animation; the state remains Move.
  PlayAnimation(AnimeStates::Move, [this] { PlayIdleAnimation(); });
  EnemyBase::ChangeMove();
}

void EnemyLongTail::WaitUpdate() { EnemyTackle::Creep(*this, WAIT_SPEED, false); }

void EnemyLongTail::MoveUpdate() { EnemyTackle::Rush(*this, _playerPos, MOVE_SPEED); }

}  // namespace pomra
