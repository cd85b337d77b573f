/*
 * Runs an enemy shot from set-up to its end. Initialize hooks both child colliders to OnHit, OnPop
 * restores the state a reused bullet needs, and SetBulletType picks the straight or the arc
 * visual. A shot ends by hitting something or by outliving _aliveTime, and both ways lead to
 * FinishBreakEffect, at once or after the break effect has shown. There pooled bullets go back to
 * EnemyBulletPool, while owned ones are only unregistered and hidden. _isAlive guards against a
 * second hit and _breakTimer marks a break in progress.
 */
#include "game/enemy/EnemyBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyBulletPool.h"
#include "game/frame/GameDefine.h"
#include "game/player/AttackerCards.h"
#include "game/player/PlayerController.h"
#include "game/stage/StageController.h"

namespace pomra {

void EnemyBullet::Awake() {
  Bullet::Awake();
  // The card gets a function rather than a fixed owner, because a pooled bullet can have a
  // different owner with each shot.
  AttackerCards::Leave(this, AttackerCards::Kind::EnemyBullet, [](const engine::Behaviour* self) {
    return static_cast<const EnemyBullet*>(self)->GetOwner();
  });
}

void EnemyBullet::Serialize(engine::Archive& ar) {
  Bullet::Serialize(ar);
  ar("_normalBulletCollider", _normalBulletCollider)("_parabolaBulletCollider", _parabolaBulletCollider);
  ar("_breakEffect", _breakEffect)("_aliveTime", _aliveTime);
}

float EnemyBullet::SpeedRate() {
  return StageController::HasInstance() ? StageController::Instance()->EnemyBulletSpeedRate : 1.0f;
}

void EnemyBullet::Initialize() {
  Bullet::Initialize();
  // Kept apart from _speed so that OnPop has an unslowed value to start from.
  _templateSpeed = _speed;
  // Both colliders share this handler. Once a hit has cleared _isAlive, later contacts of the same
  // shot are ignored.
  auto onHit = [this](engine::GameObject* obj) {
    if (_isAlive) OnHit(obj);
  };
  if (EnemyBulletCollider* c = _normalBulletCollider.get()) {
    c->OnHitAction = onHit;
    _normalBullet = c->gameObject();
  }
  if (EnemyBulletCollider* c = _parabolaBulletCollider.get()) {
    c->OnHitAction = onHit;
    _parabolaBullet = c->gameObject();
  }
  HideVisuals();
}

void EnemyBullet::HideVisuals() {
  if (_normalBullet) _normalBullet->SetActive(false);
  if (_parabolaBullet) _parabolaBullet->SetActive(false);
  if (engine::GameObject* fx = _breakEffect.get()) fx->SetActive(false);
}

void EnemyBullet::OnPop() {
  Bullet::OnPop();
  _breakTimer = 0;
  // Undoes whatever SetAliveTimer set for the previous shot.
  _aliveTime = ALLIVE_TIME;
  // The slow-down applies once to the template's speed: re-applied to the
  // speed the last shot left behind it would compound with every reuse.
  SetSpeed(_templateSpeed);
}

void EnemyBullet::SetBulletType(BulletType type) {
  if (engine::GameObject* fx = _breakEffect.get()) fx->SetActive(false);
  const bool arc = type == BulletType::Sky || type == BulletType::Parabola;
  if (_normalBullet) _normalBullet->SetActive(!arc);
  if (_parabolaBullet) _parabolaBullet->SetActive(arc);
  // Straight shots leave this null; only an arc shot gets its collider stored here.
  _collider = nullptr;
  if (arc && _parabolaBullet) {
    // Enabled by the arc 0.1 s before it lands; a Sky shot hits only by its ray.
    if (auto* c = _parabolaBullet->GetComponent<engine::Collider>()) {
      _collider = c;
      c->set_enabled(false);
    }
  }
  Bullet::SetBulletType(type);
}

void EnemyBullet::SetSpeed(float speed) { Bullet::SetSpeed(speed * SpeedRate()); }

void EnemyBullet::SetDeleteTime(float time) {
  const float rate = SpeedRate();
  // Stretching the time keeps the range of a slowed shot: at rate 0.5, speed 10 for 4 s becomes
  // speed 5 for 8 s, 40 units both ways. A rate of zero leaves the time as it is and avoids the
  // division.
  Bullet::SetDeleteTime(rate > 0 ? time / rate : time);
}

void EnemyBullet::SetOwner(EnemyBase* owner) { _owner = owner; }

void EnemyBullet::BulletUpdate(float dt) {
  Bullet::BulletUpdate(dt);
  // A shot that times out goes straight to the finish, without the break effect. This limit is not
  // stretched by the speed rate.
  if (_timer > _aliveTime) {
    _isAlive = false;
    FinishBreakEffect();
  }
}

// Tags fall into three groups: those flown through, the heroine, and everything else, which breaks
// the bullet. A null object also breaks it.
void EnemyBullet::OnHit(engine::GameObject* obj) {
  Bullet::OnHit(obj);
  if (obj) {
    if (obj->CompareTag(Tags::ENEMY) || obj->CompareTag(Tags::GIMMICK) || obj->CompareTag(Tags::ENEMY_BULLET) ||
        obj->CompareTag(Tags::PLAYER_BULLET) || obj->CompareTag(Tags::FUNNEL))
      return;
    if (obj->CompareTag(Tags::PLAYER) || obj->CompareTag(Tags::PLAYER_PARTICLE_COLLIDER)) {
      // Cleared before the damage call, so a contact raised during it cannot hurt her twice.
      _isAlive = false;
      DamageToPlayer(obj);
      FinishBreakEffect();
      return;
    }
    // The owner is hit with no element and no attacker, and then the bullet breaks below like on a
    // wall.
    if (obj->CompareTag(Tags::ALTIMATE_SHIELD)) {
      // Her shell turns the shot back on whoever fired it.
      if (EnemyBase* owner = _owner.get()) owner->OnDamage(_damage, ELEM_EMPTY, false, nullptr, true);
    }
  }
  _isAlive = false;
  if (_rigidbody) SetBodyVelocity(engine::Vector3::zero());
  if (engine::GameObject* fx = _breakEffect.get()) fx->SetActive(true);
  if (_normalBullet) _normalBullet->SetActive(false);
  if (_parabolaBullet) _parabolaBullet->SetActive(false);
  // The bullet is kept until Update has run this timer down, so the effect can show before the
  // object is reused.
  _breakTimer = BREAK_EFFECT_TIME;
}

void EnemyBullet::Update() {
  if (_breakTimer <= 0) return;
  _breakTimer -= engine::Time::deltaTime();
  if (_breakTimer <= 0) FinishBreakEffect();
}

void EnemyBullet::DamageToPlayer(engine::GameObject*) {
  if (!StageController::HasInstance()) return;
  if (PlayerController* player = StageController::Instance()->GetPlayerController())
    player->OnDamage(_damage, GetElementTypes(), _isCritical, gameObject(), true);
}

// The timer is zeroed on both paths so that Update does not finish the same shot again.
void EnemyBullet::FinishBreakEffect() {
  if (IsOwned()) {
    OwnedFinish();
    return;
  }
  _breakTimer = 0;
  HideVisuals();
  EnemyBulletPool::Push(this);
}

// --- The owned kinds' life ------------------------------------------------------------

void EnemyBullet::Init() {
  OnCreate(transform()->parent());
  gameObject()->SetActive(false);
}

// The enemy set the speed, slowed, before it fired; slowing it again here
// would make a homing shot steer at the square of the rate.
void EnemyBullet::RegisterUpdateManager() {
  RegistManager();
  SetBodyVelocity(engine::Vector3::zero());
  gameObject()->SetActive(true);
}

void EnemyBullet::UnRegisterManager() {
  SetBodyVelocity(engine::Vector3::zero());
  // Both times are cleared so the next shot does not inherit them.
  _delayTime = 0;
  _deleteTime = 0;
  UnRegistManager();
  _isAlive = false;
  gameObject()->SetActive(false);
}

void EnemyBullet::OwnedFinish() {
  _breakTimer = 0;
  // The child visual is hidden as well as the object, so reactivating the object alone does not
  // show it; SetBulletType does.
  if (_normalBullet) _normalBullet->SetActive(false);
  if (engine::GameObject* fx = _breakEffect.get()) fx->SetActive(false);
  UnRegisterManager();
}

}  // namespace pomra
