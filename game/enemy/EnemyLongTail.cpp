#include "game/enemy/EnemyLongTail.h"

#include "game/enemy/EnemyTackle.h"

namespace pomra {

void EnemyLongTail::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("WAIT_SPEED", WAIT_SPEED)("MOVE_SPEED", MOVE_SPEED);
}

void EnemyLongTail::ChangeState() {
  EnemyBase::ChangeState();
  if (_state == State::Wait) {
    _state = State::Move;
    ChangeMove();
  } else if (_state == State::Move) {
    _state = State::Wait;
    ChangeWait();
  }
}

void EnemyLongTail::ChangeWait() {
  PlayIdleAnimation();
  EnemyBase::ChangeWait();
}

void EnemyLongTail::ChangeMove() {
  _playerPos = PlayerPosition();
  SetRotationToPlayer(nullptr, true);
  PlaySe(SoundDefine::SeType::EnemyTackle1);
  PlayAnimation(AnimeStates::Move, [this] { PlayIdleAnimation(); });
  EnemyBase::ChangeMove();
}

void EnemyLongTail::WaitUpdate() { EnemyTackle::Creep(*this, WAIT_SPEED, false); }

void EnemyLongTail::MoveUpdate() { EnemyTackle::Rush(*this, _playerPos, MOVE_SPEED); }

}  // namespace pomra
