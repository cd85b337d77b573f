#include "game/enemy/EnemyPirania.h"

#include "game/enemy/EnemyTackle.h"

namespace pomra {

void EnemyPirania::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("WAIT_SPEED", WAIT_SPEED)("MOVE_SPEED", MOVE_SPEED);
}

void EnemyPirania::Remember(engine::Vector3 dir) {
  if (dir != engine::Vector3::zero()) _diffPos = dir;
}

void EnemyPirania::ChangeState() {
  EnemyBase::ChangeState();
  if (_state == State::Wait) {
    _state = State::Move;
    ChangeMove();
  } else if (_state == State::Move) {
    _state = State::Wait;
    ChangeWait();
  }
}

void EnemyPirania::ChangeMove() {
  _playerPos = PlayerPosition();
  SetRotationToPlayer(nullptr, true);
  PlaySe(SoundDefine::SeType::EnemyTackle1);
  EnemyBase::ChangeMove();
}

void EnemyPirania::WaitUpdate() { Remember(EnemyTackle::Creep(*this, WAIT_SPEED, false)); }
void EnemyPirania::MoveUpdate() { Remember(EnemyTackle::Rush(*this, _playerPos, MOVE_SPEED)); }

void EnemyPirania2::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("WAIT_SPEED", WAIT_SPEED)("MOVE_SPEED", MOVE_SPEED)("WAIT2_TIME", WAIT2_TIME);
  ar("WAIT2_CHANGE_RANDOM_TIME", WAIT2_CHANGE_RANDOM_TIME);
}

void EnemyPirania2::Remember(engine::Vector3 dir) {
  if (dir != engine::Vector3::zero()) _diffPos = dir;
}

void EnemyPirania2::ChangeState() {
  EnemyBase::ChangeState();
  switch (_state) {
    case State::Wait:
    case State::Wait2:
      _state = State::Move;
      ChangeMove();
      break;
    case State::Move:
      if (++_rushCount < 2) {
        _state = State::Wait2;
        ChangeWait2();
      } else {
        _rushCount = 0;
        _state = State::Wait;
        ChangeWait();
      }
      break;
    default:
      break;
  }
}

void EnemyPirania2::ChangeMove() {
  _playerPos = PlayerPosition();
  SetRotationToPlayer(nullptr, true);
  PlaySe(SoundDefine::SeType::EnemyTackle1);
  EnemyBase::ChangeMove();
}

void EnemyPirania2::ChangeWait2() {
  SetBodyVelocity(engine::Vector3::zero());
  _stateChangeTime = RandomTime(WAIT2_TIME, WAIT2_CHANGE_RANDOM_TIME);
}

void EnemyPirania2::WaitUpdate() { Remember(EnemyTackle::Creep(*this, WAIT_SPEED, true)); }

void EnemyPirania2::Wait2Update() {
  float distance = 0;
  EnemyTackle::Flat(_transform->position(), PlayerPosition(), distance);
  if (HasPlayer() && distance > EnemyTackle::WAIT2_TURN_DISTANCE) SetRotationToPlayer();
}

void EnemyPirania2::MoveUpdate() { Remember(EnemyTackle::Rush(*this, _playerPos, MOVE_SPEED)); }

}  // namespace pomra
