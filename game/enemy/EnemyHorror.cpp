#include "game/enemy/EnemyHorror.h"

#include "engine/core/GameObject.h"
#include "game/frame/GameDefine.h"
#include "game/player/PlayerController.h"

namespace pomra {

void EnemyHorror::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("MOVE_SPEED", MOVE_SPEED)("ATTACK_RANGE", ATTACK_RANGE);
  ar("_attackCollider", _attackColliders[0])("_attackCollider2", _attackColliders[1])(
      "_attackCollider3", _attackColliders[2]);
}

void EnemyHorror::Init() {
  _chase.Note(_transform);
  for (size_t i = 0; i < _attackColliders.size(); ++i) {
    if (EnemyAttackCollider* c = _attackColliders[i].get())
      c->SetCallback([this](engine::Collider* o) { OnHitAttack(o); });
    SetStrikeVisible(i, false);
  }
  _state = State::Move;
  ChangeMove();
}

void EnemyHorror::ChangeState() {
  EnemyBase::ChangeState();
  SetStrikeVisible(0, false);
  switch (_state) {
    case State::Move:
      _state = State::Wait;
      ChangeWait();
      break;
    case State::Wait:
      _state = State::Attack;
      ChangeAttack();
      break;
    case State::Attack:
      _state = State::Move;
      ChangeMove();
      break;
    default:
      break;
  }
}

void EnemyHorror::ChangeMove() {
  SetStrikeVisible(0, false);
  SetNavEnabled(true);
  PlayMoveAnimation();
  EnemyBase::ChangeMove();
}

void EnemyHorror::ChangeWait() {
  SetNavEnabled(false);
  SetNavSpeed(0);
  EnemyBase::ChangeWait();
}

void EnemyHorror::ChangeAttack() {
  SetNavSpeed(0);
  SetRotationToPlayer(nullptr, true);
  PlayAttackAnimation();
  _strike.Start();
  RunStrike();
  EnemyBase::ChangeAttack();
}

void EnemyHorror::MoveUpdate() {
  EnemyBase::MoveUpdate();
  if (!HasPlayer()) return;
  const engine::Vector3 target = PlayerPosition();
  if (engine::Vector3::Distance(_transform->position(), target) <= ATTACK_RANGE) {
    ChangeState();
    return;
  }
  _chase.Step(_transform, _navAgent, target, MOVE_SPEED);
}

void EnemyHorror::AttackUpdate() { SetRotationToPlayer(); }

void EnemyHorror::Death() {
  _strike.Stop();
  for (size_t i = 0; i < _attackColliders.size(); ++i) SetStrikeVisible(i, false);
  EnemyBase::Death();
}

int EnemyHorror::ActiveStrike() const {
  for (size_t i = 0; i < _attackColliders.size(); ++i)
    if (const EnemyAttackCollider* c = _attackColliders[i].get(); c && c->gameObject()->activeSelf())
      return static_cast<int>(i);
  return -1;
}

void EnemyHorror::FrameUpdate(float dt) {
  if (!_strike.IsRunning()) return;
  _strike.Tick(dt);
  RunStrike();
}

// Wait, then each volume in turn: sound, on for the interval, off for a frame.
void EnemyHorror::RunStrike() {
  for (int step; (step = _strike.Take()) >= 0;) {
    if (step == 0) {
      _strike.WaitSeconds(ATTACK_DELAY_TIME);
      continue;
    }
    const auto strike = static_cast<size_t>((step - 1) / 2);
    if (strike >= _attackColliders.size()) {
      _strike.Stop();
      break;
    }
    if ((step - 1) % 2 == 0) {
      PlaySe(SoundDefine::SeType::EnemyAttackPhysical1);
      SetStrikeVisible(strike, true);
      _strike.WaitSeconds(ATTACK_INTERVAL_TIME);
    } else {
      SetStrikeVisible(strike, false);
      _strike.WaitFrames(1);
    }
  }
}

void EnemyHorror::SetStrikeVisible(size_t index, bool visible) {
  if (EnemyAttackCollider* c = _attackColliders[index].get()) c->gameObject()->SetActive(visible);
}

void EnemyHorror::OnHitAttack(engine::Collider* collider) {
  if (!collider || !collider->gameObject()->CompareTag(Tags::PLAYER) || !_characterController) return;
  _characterController->OnDamage(BULLET_ATTACK, BULLET_TYPE_ARRAY, false, gameObject(), true);
}

}  // namespace pomra
