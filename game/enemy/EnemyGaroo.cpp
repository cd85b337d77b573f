#include "game/enemy/EnemyGaroo.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace pomra {

void EnemyLanding::Show(engine::GameObject* volume) {
  if (!volume) return;
  volume->SetActive(true);
  _frames = LANDING_FRAMES;
}

void EnemyLanding::Tick(engine::GameObject* volume) {
  if (_frames <= 0 || --_frames > 0) return;
  if (volume) volume->SetActive(false);
}

void EnemyLanding::Stop(engine::GameObject* volume) {
  _frames = 0;
  if (volume) volume->SetActive(false);
}

void EnemyGaroo::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("MOVE_SPEED", MOVE_SPEED)("JUMP_TIME", JUMP_TIME)("JUMP_HEIGHT", JUMP_HEIGHT)("_jumpCollider", _jumpCollider);
}

engine::GameObject* EnemyGaroo::LandingVolume() const {
  return _jumpCollider ? _jumpCollider->gameObject() : nullptr;
}

void EnemyGaroo::Init() {
  _landing.Stop(LandingVolume());
  _state = State::Move;
  ChangeMove();
}

void EnemyGaroo::ChangeState() {
  EnemyBase::ChangeState();
  switch (_state) {
    case State::Move:
      _state = State::Wait;
      ChangeWait();
      break;
    case State::Wait:
      _state = State::Move2;
      ChangeMove2();
      break;
    case State::Move2:
      _state = State::Move;
      ChangeMove();
      break;
    default:
      break;
  }
}

void EnemyGaroo::ChangeMove() {
  SetRotationToPlayer();
  engine::Vector3 away = _transform->position() - PlayerPosition();
  away.y = 0;
  away = away.normalized();
  _moveAngle = std::atan2(away.x, away.z) * engine::Mathf::Rad2Deg;
  _movePos = away * MOVE_SPEED;
  PlayMoveAnimation();
  EnemyBase::ChangeMove();
}

void EnemyGaroo::ChangeWait() {
  PlayIdleAnimation();
  EnemyBase::ChangeWait();
}

void EnemyGaroo::ChangeMove2() {
  SetRotationToPlayer(nullptr, true);
  _stateTimer = 0;
  SetBodyColliderEnabled(false);
  _jumpStartPos = _transform->position();
  _jumpGoalPos = PlayerPosition();
  PlaySe(SoundDefine::SeType::EnemyAttackPhysical1);
  PlayMove2Animation();
}

void EnemyGaroo::MoveUpdate() {
  SetRotation(_moveAngle, false);
  SetBodyVelocity(_movePos);
}

void EnemyGaroo::WaitUpdate() { SetRotationToPlayer(); }

void EnemyGaroo::Move2Update() {
  _stateTimer += engine::Time::deltaTime();
  const engine::Vector3 p = EnemyJump::Position(_jumpStartPos, _jumpGoalPos, _stateTimer, JUMP_TIME, JUMP_HEIGHT);
  if (_stateTimer > EnemyJump::ANIME_JUMP_WAIT_TIME) _transform->set_position(p);
  if (!EnemyJump::IsLanded(_stateTimer, JUMP_TIME)) return;
  SetBodyColliderEnabled(true);
  _landing.Show(LandingVolume());
  ChangeState();
}

void EnemyGaroo::Death() {
  _landing.Stop(LandingVolume());
  EnemyBase::Death();
}

void EnemyGaroo::FrameUpdate(float) { _landing.Tick(LandingVolume()); }

}  // namespace pomra
