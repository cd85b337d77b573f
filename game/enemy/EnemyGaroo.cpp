/*
 * Runs a jumper through retreat, wait and leap. The retreat's direction is fixed on entering Move,
 * while the leap is delegated to EnemyLeap and timed by _stateTimer; its landing calls
 * ChangeState.
 */
#include "game/enemy/EnemyGaroo.h"

#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "game/enemy/EnemyCycle.h"

namespace pomra {
namespace {
constexpr std::array<EnemyCycle::Link, 3> CYCLE = {{{EnemyBase::State::Move, EnemyBase::State::Wait},
                                                    {EnemyBase::State::Wait, EnemyBase::State::Move2},
                                                    {EnemyBase::State::Move2, EnemyBase::State::Move}}};
}  // namespace

void EnemyGaroo::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("MOVE_SPEED", MOVE_SPEED)("JUMP_TIME", JUMP_TIME)("JUMP_HEIGHT", JUMP_HEIGHT)("_jumpCollider", _leap.Volume());
}

void EnemyGaroo::Init() {
  _leap.Init();
  // ChangeMove is called directly, so the state must be set by hand first; the cycle then starts
  // with a retreat.
  _state = State::Move;
  ChangeMove();
}

void EnemyGaroo::ChangeState() {
  EnemyBase::ChangeState();
  EnterState(EnemyCycle::Next(CYCLE, _state));
}

// The retreat: straight away from her, on the state timer.
void EnemyGaroo::ChangeMove() {
  SetRotationToPlayer();
  engine::Vector3 away = _transform->position() - PlayerPosition();
  away.y = 0;
  away = away.normalized();
  // Yaw is measured from +z, hence x before z. With her at the origin and the jumper at (3, 0, 4),
  // away is (0.6, 0, 0.8), the yaw about 36.9 degrees and, at speed 0.8, _movePos is (0.48, 0,
  // 0.64).
  _moveAngle = std::atan2(away.x, away.z) * engine::Mathf::Rad2Deg;
  _movePos = away * MOVE_SPEED;
  PlayMoveAnimation();
  EnemyBase::ChangeMove();
}

void EnemyGaroo::ChangeWait() {
  PlayIdleAnimation();
  EnemyBase::ChangeWait();
}

// The leap keeps its own clock; the state timer does not end it.
void EnemyGaroo::ChangeMove2() {
  // Without this reset the next leap would start with the last one's time and land at once.
  _stateTimer = 0;
  _leap.TakeOff(*this);
}

void EnemyGaroo::MoveUpdate() {
  SetRotation(_moveAngle, false);
  SetBodyVelocity(_movePos);
}

void EnemyGaroo::Move2Update() {
  _stateTimer += engine::Time::deltaTime();
  // With JUMP_TIME 1.0 the landing comes once the clock passes 1.2 s, crouch included.
  if (_leap.Fly(*this, _stateTimer, JUMP_TIME, JUMP_HEIGHT)) ChangeState();
}

void EnemyGaroo::Death() {
  _leap.Stop();
  EnemyBase::Death();
}

}  // namespace pomra
