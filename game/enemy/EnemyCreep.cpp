#include "game/enemy/EnemyCreep.h"

#include "engine/core/GameObject.h"
#include "game/frame/GameDefine.h"
#include "game/player/PlayerController.h"

namespace pomra {

void EnemyCreepLook::FadeOut(EnemyBase& enemy) {
  enemy.SetNavEnabled(false);
  enemy.SetNavSpeed(0);
  enemy.SetBodyAlpha(FADED_ALPHA);
  enemy.SetBodyColliderEnabled(false);
  enemy.PlayIdleAnimation();
}

void EnemyCreepLook::FadeIn(EnemyBase& enemy) {
  enemy.SetNavEnabled(true);
  enemy.SetBodyAlpha(1);
  enemy.SetBodyColliderEnabled(true);
  enemy.PlayMoveAnimation();
}

void EnemyCreep::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("MOVE_SPEED", MOVE_SPEED)("ATTACK_RANGE", ATTACK_RANGE)("WAIT2_TIME", WAIT2_TIME);
  ar("_attackCollider", _attackCollider);
}

void EnemyCreep::Init() {
  _chase.Note(_transform);
  if (EnemyAttackCollider* c = _attackCollider.get()) c->SetCallback([this](engine::Collider* o) { OnHitAttack(o); });
  SetStrikeVisible(false);
}

void EnemyCreep::ChangeState() {
  EnemyBase::ChangeState();
  SetStrikeVisible(false);
  switch (_state) {
    case State::Wait:
      _state = State::Move;
      ChangeMove();
      break;
    case State::Move:
      _state = State::Wait2;
      ChangeWait2();
      break;
    case State::Wait2:
      _state = State::Attack;
      ChangeAttack();
      break;
    case State::Attack:
      _state = State::Wait;
      ChangeWait();
      break;
    default:
      break;
  }
}

void EnemyCreep::ChangeWait() {
  EnemyCreepLook::FadeOut(*this);
  EnemyBase::ChangeWait();
}

void EnemyCreep::ChangeMove() {
  EnemyCreepLook::FadeIn(*this);
  EnemyBase::ChangeMove();
}

void EnemyCreep::ChangeWait2() {
  SetNavSpeed(0);
  SetNavEnabled(false);
  _stateChangeTime = WAIT2_TIME;
}

void EnemyCreep::ChangeAttack() {
  SetNavSpeed(0);
  PlayAttackAnimation();
  _strike.Start();
  RunStrike();
  EnemyBase::ChangeAttack();
}

void EnemyCreep::MoveUpdate() {
  if (!HasPlayer()) return;
  const engine::Vector3 target = PlayerPosition();
  if (engine::Vector3::Distance(_transform->position(), target) <= ATTACK_RANGE) {
    ChangeState();
    return;
  }
  _chase.Step(_transform, _navAgent, target, MOVE_SPEED);
}

void EnemyCreep::Death() {
  _strike.Stop();
  SetStrikeVisible(false);
  EnemyBase::Death();
}

void EnemyCreep::FrameUpdate(float dt) {
  if (!_strike.IsRunning()) return;
  _strike.Tick(dt);
  RunStrike();
}

void EnemyCreep::RunStrike() {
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

void EnemyCreep::SetStrikeVisible(bool visible) {
  if (EnemyAttackCollider* c = _attackCollider.get()) c->gameObject()->SetActive(visible);
}

void EnemyCreep::OnHitAttack(engine::Collider* collider) {
  if (!collider || !collider->gameObject()->CompareTag(Tags::PLAYER) || !_characterController) return;
  _characterController->OnDamage(BULLET_ATTACK, {}, false, gameObject(), true);
}

}  // namespace pomra
