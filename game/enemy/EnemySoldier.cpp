#include "game/enemy/EnemySoldier.h"

#include "engine/core/GameObject.h"
#include "game/frame/GameDefine.h"
#include "game/player/PlayerController.h"

namespace pomra {

void EnemySoldier::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("MOVE_SPEED", MOVE_SPEED)("ATTACK_RANGE", ATTACK_RANGE)("_attackCollider", _attackCollider);
}

void EnemySoldier::Init() {
  _chase.Note(_transform);
  if (EnemyAttackCollider* c = _attackCollider.get()) c->SetCallback([this](engine::Collider* o) { OnHitAttack(o); });
  SetStrikeVisible(false);
  _state = State::Move;
  ChangeMove();
}

void EnemySoldier::ChangeState() {
  EnemyBase::ChangeState();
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

void EnemySoldier::ChangeMove() {
  SetStrikeVisible(false);
  SetNavEnabled(true);
  PlayIdleAnimation();
  EnemyBase::ChangeMove();
}

void EnemySoldier::ChangeWait() {
  SetStrikeVisible(false);
  SetNavEnabled(false);
  SetNavSpeed(0);
  EnemyBase::ChangeWait();
}

void EnemySoldier::ChangeAttack() {
  SetNavSpeed(0);
  SetRotationToPlayer(nullptr, true);
  PlayAttackAnimation();
  _strike.Start();
  RunStrike();
  PlaySe(SoundDefine::SeType::EnemyAttackPhysical1);
  EnemyBase::ChangeAttack();
}

void EnemySoldier::MoveUpdate() {
  if (!HasPlayer()) return;
  const engine::Vector3 target = PlayerPosition();
  if (engine::Vector3::Distance(_transform->position(), target) <= ATTACK_RANGE) {
    ChangeState();
    return;
  }
  _chase.Step(_transform, _navAgent, target, MOVE_SPEED);
}

void EnemySoldier::AttackUpdate() { SetRotationToPlayer(); }

void EnemySoldier::Death() {
  _strike.Stop();
  SetStrikeVisible(false);
  EnemyBase::Death();
}

void EnemySoldier::FrameUpdate(float dt) {
  if (!_strike.IsRunning()) return;
  _strike.Tick(dt);
  RunStrike();
}

// Strikes keep running across a change of state; only death stops them.
void EnemySoldier::RunStrike() {
  for (int step; (step = _strike.Take()) >= 0;) {
    switch (step) {
      case 0:
        _strike.WaitSeconds(ATTACK_DELAY_TIME);
        break;
      case 1:
        SetStrikeVisible(true);
        _strike.WaitFrames(STRIKE_FRAMES);
        break;
      default:
        SetStrikeVisible(false);
        _strike.Stop();
        break;
    }
  }
}

void EnemySoldier::SetStrikeVisible(bool visible) {
  if (EnemyAttackCollider* c = _attackCollider.get()) c->gameObject()->SetActive(visible);
}

void EnemySoldier::OnHitAttack(engine::Collider* collider) {
  if (!collider || !collider->gameObject()->CompareTag(Tags::PLAYER) || !_characterController) return;
  _characterController->OnDamage(BULLET_ATTACK, {}, false, gameObject(), true);
}

}  // namespace pomra
