/*
 * Runs a tackler that makes several rushes in a row, with short pauses between them and a longer
 * creep after the last. The round counter picks the state after each rush.
 */
#include "game/enemy/EnemyLongTail2.h"

#include "game/enemy/EnemyTackle.h"

namespace pomra {

void EnemyLongTail2::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("WAIT_SPEED", WAIT_SPEED)("MOVE_SPEED", MOVE_SPEED)("WAIT2_TIME", WAIT2_TIME);
  ar("WAIT2_CHANGE_RANDOM_TIME", WAIT2_CHANGE_RANDOM_TIME);
}

void EnemyLongTail2::ChangeState() {
  EnemyBase::ChangeState();
  // The count survives each Wait2 and is cleared only when the last rush leads to Wait.
  EnterState(_round.Next(_state, State::Move, EnemyTackle::RUSH_NUM));
}

void EnemyLongTail2::ChangeWait() {
  PlayIdleAnimation();
  EnemyBase::ChangeWait();
}

void EnemyLongTail2::ChangeMove() {
  _playerPos = EnemyTackle::StartRush(*this);
  PlayAnimation(AnimeStates::Move, [this] { PlayIdleAnimation(); });
  EnemyBase::ChangeMove();
}

void EnemyLongTail2::ChangeWait2() {
  // Stops the body first, so no speed from the rush carries into the pause.
  SetBodyVelocity(engine::Vector3::zero());
  // The pause is drawn anew each time from the base time and its spread.
  _stateChangeTime = RandomTime(WAIT2_TIME, WAIT2_CHANGE_RANDOM_TIME);
  PlayIdleAnimation();
}

void EnemyLongTail2::WaitUpdate() { EnemyTackle::Creep(*this, WAIT_SPEED, false); }

void EnemyLongTail2::Wait2Update() { EnemyTackle::PauseTurn(*this); }

void EnemyLongTail2::MoveUpdate() { EnemyTackle::Rush(*this, _playerPos, MOVE_SPEED); }

}  // namespace pomra
