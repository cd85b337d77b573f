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

void EnemyLongTail2::ChangeWait() {
  PlayIdleAnimation();
  EnemyBase::ChangeWait();
}

void EnemyLongTail2::ChangeMove() {
  _playerPos = PlayerPosition();
  SetRotationToPlayer(nullptr, true);
  PlaySe(SoundDefine::SeType::EnemyTackle1);
  PlayAnimation(AnimeStates::Move, [this] { PlayIdleAnimation(); });
  EnemyBase::ChangeMove();
}

void EnemyLongTail2::ChangeWait2() {
  SetBodyVelocity(engine::Vector3::zero());
  _stateChangeTime = RandomTime(WAIT2_TIME, WAIT2_CHANGE_RANDOM_TIME);
  PlayIdleAnimation();
}

void EnemyLongTail2::WaitUpdate() { EnemyTackle::Creep(*this, WAIT_SPEED, false); }

void EnemyLongTail2::Wait2Update() {
  float distance = 0;
  EnemyTackle::Flat(_transform->position(), PlayerPosition(), distance);
  if (HasPlayer() && distance > EnemyTackle::WAIT2_TURN_DISTANCE) SetRotationToPlayer();
}

void EnemyLongTail2::MoveUpdate() { EnemyTackle::Rush(*this, _playerPos, MOVE_SPEED); }

}  // namespace pomra
