#include "game/enemy/EnemyGaroo2.h"

#include "engine/core/GameObject.h"

namespace pomra {

void EnemyGaroo2::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("MOVE_SPEED", MOVE_SPEED)("JUMP_TIME", JUMP_TIME)("JUMP_HEIGHT", JUMP_HEIGHT)("JUMP_NUM", JUMP_NUM);
  ar("WAIT2_TIME", WAIT2_TIME)("_jumpCollider", _jumpCollider);
}

engine::GameObject* EnemyGaroo2::LandingVolume() const {
  return _jumpCollider ? _jumpCollider->gameObject() : nullptr;
}

void EnemyGaroo2::Init() {
  _landing.Stop(LandingVolume());
  _state = State::Move;
  ChangeMove();
}

void EnemyGaroo2::ChangeState() {
  EnemyBase::ChangeState();
  switch (_state) {
    case State::Move:
      if (++_jumpCount < JUMP_NUM) {
        _state = State::Wait2;
        ChangeWait2();
      } else {
        _jumpCount = 0;
        _state = State::Wait;
        ChangeWait();
      }
      break;
    case State::Wait:
    case State::Wait2:
      _state = State::Move;
      ChangeMove();
      break;
    default:
      break;
  }
}

void EnemyGaroo2::ChangeMove() {
  SetRotationToPlayer(nullptr, true);
  PlaySe(SoundDefine::SeType::EnemyAttackPhysical1);
  SetBodyColliderEnabled(false);
  _jumpStartPos = _transform->position();
  _jumpGoalPos = PlayerPosition();
  PlayMove2Animation();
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
  if (_timer > EnemyJump::ANIME_JUMP_WAIT_TIME)
    _transform->set_position(EnemyJump::Position(_jumpStartPos, _jumpGoalPos, _timer, JUMP_TIME, JUMP_HEIGHT));
  if (!EnemyJump::IsLanded(_timer, JUMP_TIME)) return;
  SetBodyColliderEnabled(true);
  _landing.Show(LandingVolume());
  ChangeState();
}

void EnemyGaroo2::Death() {
  _landing.Stop(LandingVolume());
  EnemyBase::Death();
}

}  // namespace pomra
