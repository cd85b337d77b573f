/*
 * Runs a jumper that leaps in rounds. EnemyRound counts the landings and picks the short or the
 * long rest.
 */
#include "game/enemy/EnemyGaroo2.h"

namespace pomra {

void EnemyGaroo2::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("MOVE_SPEED", MOVE_SPEED)("JUMP_TIME", JUMP_TIME)("JUMP_HEIGHT", JUMP_HEIGHT)("JUMP_NUM", JUMP_NUM);
  ar("WAIT2_TIME", WAIT2_TIME)("_jumpCollider", _leap.Volume());
}

void EnemyGaroo2::Init() {
  _leap.Init();
  _state = State::Move;
  ChangeMove();
}

void EnemyGaroo2::ChangeState() {
  EnemyBase::ChangeState();
  // With JUMP_NUM 3, landings one and two lead to Wait2; the third clears the count and leads to
  // Wait. With 1, every landing leads to Wait.
  EnterState(_round.Next(_state, State::Move, JUMP_NUM));
}

// Move is the leap, on the state timer; the landing ends it.
void EnemyGaroo2::ChangeMove() {
  _leap.TakeOff(*this);
  EnemyBase::ChangeMove();
}

void EnemyGaroo2::ChangeWait() {
  PlayIdle2Animation();
  EnemyBase::ChangeWait();
}

void EnemyGaroo2::ChangeWait2() {
  PlayIdleAnimation();
  _stateChangeTime = WAIT2_TIME;
}

void EnemyGaroo2::MoveUpdate() {
  // _timer serves as the leap's clock here, so it must start afresh with each Move.
  if (_leap.Fly(*this, _timer, JUMP_TIME, JUMP_HEIGHT)) ChangeState();
}

void EnemyGaroo2::Death() {
  _leap.Stop();
  EnemyBase::Death();
}

}  // namespace pomra
