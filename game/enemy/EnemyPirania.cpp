/*
 * Drives two kinds of enemy that alternate a slow creep with rushes, leaving the steering to
 * EnemyTackle and the choice of the next state to EnemyCycle or EnemyRound. ChangeMove fixes the
 * target once per rush and MoveUpdate keeps steering at that stored point, so she can step out of
 * its way. The direction of each creep or rush goes into _diffPos, which the marker offset reads.
 */
#include "game/enemy/EnemyPirania.h"

#include "game/enemy/EnemyCycle.h"
#include "game/enemy/EnemyTackle.h"

namespace pomra {

void EnemyPirania::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("WAIT_SPEED", WAIT_SPEED)("MOVE_SPEED", MOVE_SPEED);
}

void EnemyPirania::ChangeState() {
  EnemyBase::ChangeState();
  EnterState(EnemyCycle::Next(EnemyCycle::SWAY, _state));
}

void EnemyPirania::ChangeMove() {
  _playerPos = EnemyTackle::StartRush(*this);
  EnemyBase::ChangeMove();
}

void EnemyPirania::WaitUpdate() { EnemyTackle::Remember(_diffPos, EnemyTackle::Creep(*this, WAIT_SPEED, false)); }
void EnemyPirania::MoveUpdate() { EnemyTackle::Remember(_diffPos, EnemyTackle::Rush(*this, _playerPos, MOVE_SPEED)); }

void EnemyPirania2::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("WAIT_SPEED", WAIT_SPEED)("MOVE_SPEED", MOVE_SPEED)("WAIT2_TIME", WAIT2_TIME);
  ar("WAIT2_CHANGE_RANDOM_TIME", WAIT2_CHANGE_RANDOM_TIME);
}

void EnemyPirania2::ChangeState() {
  EnemyBase::ChangeState();
  EnterState(_round.Next(_state, State::Move, EnemyTackle::RUSH_NUM));
}

void EnemyPirania2::ChangeMove() {
  _playerPos = EnemyTackle::StartRush(*this);
  EnemyBase::ChangeMove();
}

void EnemyPirania2::ChangeWait2() {
  // Wait2Update only turns the body, so the rush's last velocity has to be cleared here.
  SetBodyVelocity(engine::Vector3::zero());
  _stateChangeTime = RandomTime(WAIT2_TIME, WAIT2_CHANGE_RANDOM_TIME);
}

void EnemyPirania2::WaitUpdate() { EnemyTackle::Remember(_diffPos, EnemyTackle::Creep(*this, WAIT_SPEED, true)); }

// Nothing is remembered in the pause, so the marker keeps its offset from the rush.
void EnemyPirania2::Wait2Update() { EnemyTackle::PauseTurn(*this); }

void EnemyPirania2::MoveUpdate() { EnemyTackle::Remember(_diffPos, EnemyTackle::Rush(*this, _playerPos, MOVE_SPEED)); }

}  // namespace pomra
