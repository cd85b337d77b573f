/*
 * Flies a pooled bullet from its emitter until it touches something or its arc ends, then reports
 * through a one-shot callback. OnPop joins the physics-step list, SetParam and Fire start the
 * flight, OnFixedUpdate moves the bullet and probes ahead, and OnPush leaves the list and stops
 * it. SetParam resets scale and height, so SetScale and SetPosY must follow it; OnPush zeroes the
 * delay and flight times, so those are set anew for each shot.
 */
#include "game/player/Bullet.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/frame/GameDefine.h"
#include "game/frame/UpdateManager.h"
#include "game/frame/Utils.h"
#include "game/player/AttackerCards.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra {

using engine::Vector3;

Vector3 Bullet::DirectionVector(Direction direction) {
  switch (direction) {
    case Direction::Forward:
      return {0, 0, 1};
    case Direction::Back:
      return {0, 0, -1};
    case Direction::Left:
      return {-1, 0, 0};
    case Direction::Right:
      return {1, 0, 0};
    case Direction::ForwardLeft:
      return {-1, 0, 1.5f};
    case Direction::ForwardRight:
      return {1, 0, 1.5f};
  }
  return {0, 0, 1};
}

void Bullet::Serialize(engine::Archive& ar) {
  ar("_renderer", _renderer)("_speed", _speed)("_offsetSpeed", _offsetSpeed)("_playRigidBody", _playRigidBody)(
      "_rigidbody", _rigidbody)("_trailEffect", _trailEffect)("_damage", _damage)("_emitPosition", _emitPosition)(
      "_homingTime", _homingTime)("_homingRate", _homingRate);
}

void Bullet::SetBulletType(BulletType type) {
  _bulletType = type;
  int layer = type == BulletType::Parabola || type == BulletType::Sky ? Layer::SKY_BULLET : Layer::BULLET;
  SceneObjectExtensions::SetLayerRecursively(gameObject(), layer);
}

void Bullet::SetParam(int damage, Direction direction, std::optional<ElementTypes> elemTypes, int bounceEnemyLevel,
                      int bounceWallLevel, bool critical, bool headshot, bool piercing, OnEnemyHit onEnemyHit,
                      engine::Transform* homingTarget) {
  _direction = DirectionVector(direction);
  _posY = POS_Y;
  _scale = _initScale;
  _damage = damage;
  _isCritical = critical;
  _headShot = headshot;
  _piercing = piercing;
  _bounceEnemyLevel = bounceEnemyLevel;
  _bounceWallLevel = bounceWallLevel;
  _onEnemyHit = std::move(onEnemyHit);
  _homingTarget = homingTarget;
  _homingTargetEnemyBase = homingTarget ? PlayerStageQuery::EnemyOf(homingTarget->gameObject()) : nullptr;
  if (elemTypes) {
    _elementCount = std::min(elemTypes->size(), MAX_ELEMENTS);
    std::copy_n(elemTypes->begin(), _elementCount, _elementTypes.begin());
  }
  OnSetParam();
}

void Bullet::Fire(engine::Transform* parent, Vector3 dirVector) {
  _timer = 0;
  _homingTotalTime = 0;
  _isAlive = true;
  _parentTransform = parent;
  _hasParent = parent != nullptr;
  Vector3 origin = parent ? parent->position() : _transform->position();
  if (_bulletType == BulletType::Parabola) {
    _transform->set_localScale(_scale * 3.0f);
    // For an arc this is the whole way to the target, not a speed; ParabolaUpdate covers the share
    // t / T of it.
    _velocity = dirVector - origin;
    _transform->set_position(origin);
    _firePos = origin;
    _prePos = origin;
    OnFire();
    return;
  }
  _transform->set_localScale(_scale);
  Vector3 d = parent ? parent->TransformDirection(dirVector) : dirVector;
  d = d.normalized();
  _velocity = {d.x * _speed, 0, d.z * _speed};
  _transform->set_position(origin);
  Vector3 local = _transform->localPosition();
  local.y = _posY;
  _transform->set_localPosition(local);
  _transform->set_position(_transform->position() + d * _offsetSpeed);
  // Taken after the offset, or the first look-ahead would count that jump as movement.
  _prePos = _transform->position();
  OnFire();
}

void Bullet::RegistManager() {
  if (_registered) return;
  UpdateManager::Instance()->RegistFixedUpdate(this);
  _registered = true;
}

void Bullet::UnRegistManager() {
  if (!_registered) return;
  if (UpdateManager::HasInstance()) UpdateManager::Instance()->UnRegistFixedUpdate(this);
  _registered = false;
}

void Bullet::OnFixedUpdate() {
  if (!_isAlive) return;
  // _hasParent tells a bullet fired without an emitter, which flies on, from one whose emitter has
  // since been destroyed, which ends here.
  if (_hasParent && !_parentTransform) {
    OnHit(nullptr);
    return;
  }
  float dt = engine::Time::deltaTime();
  _timer += dt;
  _homingTotalTime += dt;
  // The wait counts into _timer, so a delayed arc starts partway: 0.5 s of delay with T = 2 begins
  // at a quarter of the path.
  if (_timer < _delayTime) return;
  if (engine::GameObject* trail = _trailEffect.get(); trail && !trail->activeSelf() && _timer > 0.08f)
    trail->SetActive(true);
  if (_bulletType == BulletType::Parabola) {
    ParabolaUpdate();
    return;
  }
  BulletUpdate(dt);
  if (!_isAlive) return;
  LookAheadRay();
}

// Casts from the current position along the last step's movement and for the same length, as a
// guess at the next step, so that a fast shot does not skip a thin wall between two steps. At 30
// units/s and 0.02 s steps the ray is 0.6 units long.
void Bullet::LookAheadRay() {
  Vector3 now = _transform->position();
  Vector3 step = now - _prePos;
  float length = step.magnitude();
  if (length > 1e-6f) {
    // Strike volumes and body contacts live on the effect-collider layers,
    // which meet the heroine alone: a shot must fly through them. Shots fly
    // past each other too (both sides ignore bullets), and a ray stopped by
    // another bullet's trigger would hide the wall or enemy behind it.
    constexpr uint32_t kMask = engine::Physics::kDefaultRaycastLayers & ~engine::LayerBit(Layer::EFFECT_COLLIDER) &
                               ~engine::LayerBit(Layer::EFFECT_LASER_COLLIDER) & ~engine::LayerBit(Layer::BULLET) &
                               ~engine::LayerBit(Layer::SKY_BULLET);
    if (auto hit = engine::Physics::Raycast(now, step, length, kMask)) {
      if (hit->gameObject && hit->gameObject != gameObject()) {
        // Set before OnHit, with nothing written afterwards: the callback may fire the bullet
        // again, and Fire stores its own _prePos.
        _prePos = now;
        OnHit(hit->gameObject);
        return;
      }
    }
  }
  _prePos = now;
}

void Bullet::BulletUpdate(float dt) {
  UpdateHoming();
  if (_playRigidBody && Body()) {
    Body()->set_velocity(_velocity);
    return;
  }
  Vector3 p = _transform->localPosition() + _velocity * dt;
  p.y = _posY;
  _transform->set_localPosition(p);
}

void Bullet::UpdateHoming() {
  if (_homingTarget) HomingStep(_homingRate);
}

void Bullet::HomingStep(float w) {
  engine::Transform* target = _homingTarget.get();
  if (!target) return;
  Vector3 to = target->position() - _transform->position();
  to.y = 0;
  if (to.sqrMagnitude() < 1e-12f) return;
  Vector3 desired = to.normalized() * _speed;
  // The blend is not brought back to _speed: at w = 0.5 a velocity of (30, 0, 0) turning toward +z
  // becomes (15, 0, 15), about 21.2 units/s.
  _velocity = _velocity * (1.0f - w) + desired * w;
  _velocity.y = 0;
}

// With T = 2 the height is 1.1 at t = 0, 1.85 at 0.5 and 2.1 at 1. T must not be zero;
// ParabolaUpdate checks that first.
float Bullet::ParabolaHeight(float t, float T) {
  float h = t - T / 2.0f;
  return T - 4.0f * h * h / (T * T) + 0.1f;
}

void Bullet::ParabolaUpdate() {
  const float T = _deleteTime;
  const float t = _timer;
  // An arc of no length would divide by zero: it lands at once.
  if (T <= 0.0f || t >= T + 0.1f) {
    OnHit(nullptr);
    return;
  }
  Vector3 p = _firePos + _velocity * (t / T);
  p.y = ParabolaHeight(t, T);
  _transform->set_position(p);
  // A collider that was off is switched on for the landing: with T = 1.5 this happens at 1.4 s,
  // and the flight ends at 1.6 s.
  if (t >= T - 0.1f)
    if (engine::Collider* c = _collider.get(); c && !c->enabled()) c->set_enabled(true);
}

// The base ignores obj and leaves _isAlive set; ending the flight is up to the callback, for
// instance by returning the bullet to its pool, which runs OnPush. Without a callback a hit does
// nothing.
void Bullet::OnHit(engine::GameObject* obj) {
  if (!_onHitCallback) return;
  // One-shot: cleared before the call so that the callback may set a new one.
  OnHitCallback callback = std::move(_onHitCallback);
  _onHitCallback = nullptr;
  callback(this);
}

void Bullet::SetBodyVelocity(Vector3 v) {
  if (engine::Rigidbody* body = Body()) body->set_velocity(v);
}

void Bullet::OnPause() {
  // _velocity is left alone so that OnResume can hand it back to the body.
  if (_playRigidBody) SetBodyVelocity(Vector3::zero());
}

void Bullet::OnResume() {
  if (_playRigidBody) SetBodyVelocity(_velocity);
}

void Bullet::Initialize() {
  _transform = transform();
  _velocity = Vector3::zero();
  _initScale = _transform->localScale();
  _scale = _initScale;
  _isAlive = false;
}

void Bullet::OnPop() {
  RegistManager();
  if (engine::GameObject* trail = _trailEffect.get()) trail->SetActive(false);
  _homingTotalTime = 0;
  PoolingObject::OnPop();
}

void Bullet::OnPush() {
  _delayTime = 0;
  _deleteTime = 0;
  UnRegistManager();
  _isAlive = false;
  SetBodyVelocity(Vector3::zero());
  PoolingObject::OnPush();
}

void Bullet::OnTriggerEnter(engine::Collider* other) {
  // The look-ahead ray may already have reported this object; the callback is then spent, and this
  // second report is dropped unless a new one was set.
  if (_isAlive && other) OnHit(other->gameObject());
}

void Bullet::OnCollisionEnter(const engine::Collision& collision) {
  if (_isAlive && collision.gameObject) OnHit(collision.gameObject);
}

void Bullet::OnDestroy() {
  // Does nothing after OnPush; needed for a bullet destroyed while still registered.
  UnRegistManager();
  AttackerCards::Remove(this);  // an enemy's bullet left one when it woke
}

}  // namespace pomra
