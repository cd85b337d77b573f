/*
 * Decides what each touch does to a heroine's bullet and whether it flies on or ends. OnHit sorts
 * the object into ignored, wall or enemy, and a false from HitWall or HitEnemyObject ends the
 * bullet through End, which hands it back to the pool. The damage is worked out anew at each enemy
 * and written back to the bullet before bounce or pierce decay, so a later hit starts from the
 * result of the one before. Bullets are reused, so OnPop has to wipe the marks of the last flight.
 */
#include "game/player/PlayerBullet.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/TrailRendererComponent.h"
#include "game/frame/GameDefine.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/Utils.h"
#include "game/player/PlayerBulletPool.h"
#include "game/player/PlayerParams.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra {

using engine::GameObject;
using engine::Vector3;

namespace {
// Shared by every heroine's bullet; each use reads it right after its own ray.
engine::RaycastHit _rayHit;
}  // namespace

// The fraction is cut, not rounded: 101 becomes 65, from 65.65, and a damage of 1 decays to 0.
int PlayerBullet::DecayBounce(int damage) {
  return static_cast<int>(static_cast<float>(damage) * (1.0f - DECAY_RATE_BOUNCE));
}

int PlayerBullet::DecayPierce(int damage) {
  return static_cast<int>(static_cast<float>(damage) * (1.0f - DECAY_RATE_PIERCE));
}

int PlayerBullet::RangeBonus(int damage, float distance, int talentValue) {
  if (distance < RANGE_BONUS_DISTANCE_MIN) return damage;
  int full = Utils::AddPercent(damage, talentValue);
  if (distance > RANGE_BONUS_DISTANCE_MAX) return full;
  float span = RANGE_BONUS_DISTANCE_MAX - RANGE_BONUS_DISTANCE_MIN;
  // With damage 100 and a full value of 130, a distance of 7.5 gives 100 + 30 × 2.5 / 5 = 115.
  return static_cast<int>(static_cast<float>(damage) +
                          static_cast<float>(full - damage) * (distance - RANGE_BONUS_DISTANCE_MIN) / span);
}

ElementType PlayerBullet::VisualKey(ElementTypes elements) {
  bool all = std::all_of(elements.begin(), elements.end(), [](ElementType e) { return e != ElementType::None; });
  if (all) return ElementType::Max;
  // Reached when at least one entry is None. Entries A, None, B, None give B; entries that are all
  // None keep the plain look.
  ElementType key = ElementType::None;
  for (ElementType e : elements)
    if (e != ElementType::None) key = e;
  return key;
}

void PlayerBullet::Serialize(engine::Archive& ar) {
  Bullet::Serialize(ar);
  ar("_homingCurve", _homingCurve)("_objTable", _objTable)("_trailColorTable", _trailColorTable)(
      "_elementTrailWidth", _elementTrailWidth);
}

void PlayerBullet::Initialize() {
  Bullet::Initialize();
  for (const auto& entry : _objTable.GetList()) {
    // A key outside the array is skipped. The array has Max + 1 slots, so the all-element visual
    // at Max has one too.
    auto i = static_cast<size_t>(entry.Key);
    if (i < _bulletObjDic.size()) _bulletObjDic[i] = entry.Value.get();
  }
  // Room for every enemy of a floor, so hits never grow the list.
  _hitEnemys.reserve(64);
  if (engine::GameObject* trail = _trailEffect.get()) _trail = trail->GetComponent<engine::TrailRenderer>();
  if (_trail) {
    // The material's own colour goes into every slot first, so elements missing from the table
    // fall back to it. This must be read before OnSetParam first recolours the material.
    _trailColors.fill(_trail->material().color);
    _plainTrailWidth = _trail->startWidth();
    for (const auto& entry : _trailColorTable.GetList()) {
      auto i = static_cast<size_t>(entry.Key);
      if (i < _trailColors.size() && entry.Key != ElementType::None) _trailColors[i] = entry.Value;
    }
  }
}

// A leftover enemy in the list would be passed through unhurt, and leftover counts would use up
// the bounces of the new flight.
void PlayerBullet::OnPop() {
  _hitEnemys.clear();
  _bounceEnemyCount = 0;
  _bounceWallCount = 0;
  _prevPos = _nowvPos = _transform->position();
  _prevHitWall = nullptr;
  Bullet::OnPop();
}

void PlayerBullet::OnFire() {
  // The first line-of-sight check looks from where the bullet left, not
  // from where it last flew before it was lent.
  _prevPos = _nowvPos = _transform->position();
}

// Sets visual, colour and width each time, the plain ones included, because the bullet may have
// carried another element on its last flight.
void PlayerBullet::OnSetParam() {
  ElementType key = VisualKey(GetElementTypes());
  for (size_t i = 0; i < _bulletObjDic.size(); ++i)
    if (GameObject* obj = _bulletObjDic[i].get()) obj->SetActive(i == static_cast<size_t>(key));
  _breakEffectType = key;
  if (_trail) {
    _trail->material().color = _trailColors[static_cast<size_t>(key)];
    _trail->set_startWidth(key == ElementType::None ? _plainTrailWidth : _elementTrailWidth);
  }
}

void PlayerBullet::BulletUpdate(float dt) {
  Bullet::BulletUpdate(dt);
  // _prevPos stays one update behind, which gives the sight ray to an enemy a start before the
  // present position.
  _prevPos = _nowvPos;
  _nowvPos = _transform->position();
  // Past 100 units on x or z, or with no speed at all, the bullet ends without a break effect
  // instead of staying out of the pool.
  if (std::fabs(_nowvPos.x) > CHECK_POS || std::fabs(_nowvPos.z) > CHECK_POS || _velocity.sqrMagnitude() == 0.0f)
    End(false);
}

void PlayerBullet::UpdateHoming() {
  // The test for a homing time of 0 also protects the division further down.
  if (!_homingTarget || !PlayerStageQuery::IsAlive(_homingTargetEnemyBase) || _homingTime == 0.0f) return;
  Vector3 to = _homingTarget->position() - _transform->position();
  to.y = 0;
  if (to.magnitude() < 0.5f) {
    // Close enough: fly on straight rather than circle the target.
    _homingTarget = nullptr;
    _homingTargetEnemyBase = nullptr;
    return;
  }
  // The share of the homing time used up, held at 1 afterwards, picks the weight: 0.5 of 2 seconds
  // reads the curve at 0.25.
  float w = _homingCurve.Evaluate(std::min(1.0f, _homingTotalTime / _homingTime));
  HomingStep(w);
}

// Touching these leaves the bullet as it is. An object not listed that is neither wall nor enemy
// ends it, because HitEnemyObject answers false.
bool PlayerBullet::IsIgnored(const GameObject* obj) {
  return obj->CompareTag(Tags::PLAYER) || obj->CompareTag(Tags::PLAYER_BULLET) || obj->CompareTag(Tags::SHIELD) ||
         obj->CompareTag(Tags::GIMMICK) || obj->CompareTag(Tags::ENEMY_BULLET) ||
         obj->CompareTag(Tags::ALTIMATE_SHIELD);
}

void PlayerBullet::OnHit(GameObject* obj) {
  if (!_isAlive) return;
  if (!obj) {
    End(true);
    return;
  }
  if (IsIgnored(obj)) return;
  if (Utils::IsWallOrOutWall(obj)) {
    if (!HitWall(obj)) End(true);
    return;
  }
  if (!HitEnemyObject(obj)) End(true);
}

bool PlayerBullet::HitWall(GameObject* obj) {
  // Still leaving the wall it bounced off last.
  if (obj == _prevHitWall.get() && RayCheck() == _prevHitWall.get()) return true;
  // Level 0 ends the bullet at its first wall. Only a completed bounce raises the count.
  if (_bounceWallCount >= _bounceWallLevel) return false;
  // The ray, not the touch, settles what was met: another wall takes the place of obj, an enemy is
  // hit instead, and nothing at all ends the bullet.
  GameObject* r = RayCheck();
  if (r != obj) {
    if (!Utils::IsWallOrOutWall(r)) return r && HitEnemyObject(r);
    obj = r;
  }
  ++_bounceWallCount;
  Vector3 p = _transform->position();
  // _rayHit still holds the RayCheck result here; another ray cast in between would put the bullet
  // in the wrong place. The height is kept.
  _transform->set_position({_rayHit.point.x, p.y, _rayHit.point.z});
  // The axis on which the wall's centre lies farther away is the one reversed: an offset of (3, 0,
  // 1) turns velocity (4, 0, 2) into (-4, 0, 2).
  Vector3 w = obj->transform()->position() - _transform->position();
  if (std::fabs(w.x) > std::fabs(w.z))
    _velocity.x = -_velocity.x;
  else
    _velocity.z = -_velocity.z;
  SetBodyVelocity(_velocity);
  _prevHitWall = obj;
  return true;
}

bool PlayerBullet::HitEnemyObject(GameObject* obj) {
  if (!Utils::IsEnemy(obj)) return false;
  // A wall met before any enemy hides the target, and the false returned for it ends the bullet.
  GameObject* sight = RayCheckFromBullet(obj->transform()->position());
  // A ray that meets nothing started inside the enemy: nothing stands between.
  if (sight && !Utils::IsEnemy(sight)) return false;
  EnemyBase* enemy = PlayerStageQuery::EnemyOf(obj);
  return enemy && HitEnemy(enemy);
}

GameObject* PlayerBullet::RayCheck() {
  Vector3 start{_emitPosition.x, 0.5f, _emitPosition.z};
  Vector3 dir = (_transform->position() - start) * 10.0f;
  dir.y = 0;
  // Directly over the emit point there is no direction to cast in. _rayHit then keeps its old
  // value, so it may be read only after a non-null result.
  if (dir.sqrMagnitude() < 1e-12f) return nullptr;
  // Solid colliders only: the ray passes through this bullet's own trigger.
  auto hit = engine::Physics::Raycast(start, dir, engine::Physics::kInfinity, engine::Physics::kDefaultRaycastLayers,
                                      engine::QueryTriggerInteraction::Ignore);
  if (!hit) return nullptr;
  _rayHit = *hit;
  return hit->gameObject;
}

GameObject* PlayerBullet::RayCheckFromBullet(Vector3 target) {
  Vector3 dir{target.x - _prevPos.x, 0, target.z - _prevPos.z};
  if (dir.sqrMagnitude() < 1e-12f) return nullptr;
  // Triggers count here, unlike in RayCheck, but only on the sight layers and within 100 units.
  auto hit =
      engine::Physics::Raycast(_prevPos, dir, 100.0f, SIGHT_LAYER_MASK, engine::QueryTriggerInteraction::Collide);
  if (!hit) return nullptr;
  _rayHit = *hit;
  return hit->gameObject;
}

bool PlayerBullet::IsHit(EnemyBase* enemy) const {
  return std::find(_hitEnemys.begin(), _hitEnemys.end(), enemy) != _hitEnemys.end();
}

bool PlayerBullet::HitEnemy(EnemyBase* enemy) {
  // The level only switches bouncing on; the limit is two bounces whatever its value. Taken before
  // the count rises below.
  const bool canBounce = _bounceEnemyLevel > 0 && _bounceEnemyCount < MAX_BOUNCE_ENEMY_NUM;
  // Still passing through an enemy it has hurt: it flies on, so that a
  // bullet done bouncing still reaches the next enemy.
  if (IsHit(enemy)) return true;
  IHPHolder* hp = PlayerStageQuery::HpOf(enemy);
  if (!hp) return false;
  // The flying or ground bonus is added first, so the distance percentage also applies to it.
  int dmg = FixRangeBonus(enemy, FixSpecialAttack(enemy, _damage));
  bool hitman = LotteryCriticalHitman(enemy);
  // The flag is cleared on the bullet itself, not just for this hit.
  if (PlayerStageQuery::Get().IsBoss(enemy)) _headShot = false;
  if (_headShot || hitman) dmg = HEAD_SHOT_DAMAGE;
  int taken = hp->OnDamage(dmg, GetElementTypes(), _isCritical, gameObject(), true);
  // Both figures are stored before the callback, which therefore finds the values of this hit on
  // the bullet.
  _damage = dmg;
  _takeDamage = taken;
  if (_onEnemyHit) _onEnemyHit(this, enemy);
  PlayShake(_isCritical);
  // Listed before the search below, which receives the list, and so that touching this enemy again
  // does no second damage.
  _hitEnemys.push_back(enemy);
  if (canBounce) {
    ++_bounceEnemyCount;
    EnemyBase* next = PlayerStageQuery::FindNearestEnemy(_hitEnemys);
    engine::Transform* nextTransform = PlayerStageQuery::TransformOf(next);
    // With nobody left to bounce to, only a piercing bullet flies on, and without decay.
    if (!nextTransform) return _piercing;
    _damage = DecayBounce(_damage);
    Vector3 to = nextTransform->position() - _transform->position();
    to.y = 0;
    // If both stand on the same spot there is no direction to normalize, so the old velocity is
    // kept.
    _velocity = to.sqrMagnitude() > 1e-12f ? to.normalized() * _speed : _velocity;
    SetBodyVelocity(_velocity);
    return true;
  }
  // Reached only when bouncing is off or used up: a bullet with both skills bounces twice before
  // it pierces.
  if (_piercing) {
    _damage = DecayPierce(_damage);
    return true;
  }
  return false;
}

int PlayerBullet::FixSpecialAttack(EnemyBase* enemy, int damage) const {
  PlayerParams* params = PlayerStageQuery::GetPlayerParams();
  if (!params || PlayerStageQuery::Get().IsBoss(enemy)) return damage;
  TalentType talent;
  switch (PlayerStageQuery::Get().MoveStyleOf(enemy)) {
    case PlayerStageQuery::MoveStyle::Sky:
      talent = TalentType::DamageUpFlyingEnemy01;
      break;
    case PlayerStageQuery::MoveStyle::Ground:
      talent = TalentType::DamageUpGroundEnemy01;
      break;
    default:
      return damage;
  }
  // The bonus is taken from the default attack, not from the bullet's damage, so decay does not
  // shrink it.
  return damage + params->GetTalentPercentBonus(talent, params->GetDefaultAttack());
}

int PlayerBullet::FixRangeBonus(EnemyBase* enemy, int damage) const {
  PlayerParams* params = PlayerStageQuery::GetPlayerParams();
  engine::Transform* player = PlayerStageQuery::PlayerTransform();
  engine::Transform* target = PlayerStageQuery::TransformOf(enemy);
  if (!params || !player || !target || !PlayerStageQuery::HasStage() ||
      params->GetTalentNum(TalentType::DamageUpDistance01) <= 0)
    return damage;
  // Measured from where the player stands at the moment of the hit, not from where the bullet
  // left.
  float x = Utils::ApproxDistanceXZ(player->position(), target->position());
  return RangeBonus(damage, x, params->GetTalentValue(TalentType::DamageUpDistance01));
}

bool PlayerBullet::LotteryCriticalHitman(EnemyBase* enemy) const {
  PlayerParams* params = PlayerStageQuery::GetPlayerParams();
  if (!params || params->GetTalentNum(TalentType::CriticalKill01) <= 0 || !PlayerStageQuery::HasStage() ||
      PlayerStageQuery::IsBossFloor() || PlayerStageQuery::Get().IsBoss(enemy))
    return false;
  int max = params->GetMaxHp();
  // Needs 30% of the hit points or less: 30 of 100 qualifies, 31 does not. The check of max comes
  // first to avoid dividing by zero.
  if (max <= 0 || static_cast<float>(params->GetCurrentHp()) / static_cast<float>(max) > 0.3f) return false;
  int r = PomraRandom::Range(0, 100);
  return r < params->GetTalentValue(TalentType::CriticalKill01);
}

void PlayerBullet::End(bool withEffect) {
  // Read before the push, since the bullet need not stay here once it is back in the pool.
  Vector3 position = _transform->position();
  if (PlayerBulletPool::HasInstance()) {
    PlayerBulletPool::Push(this);
  } else {
    UnRegistManager();
    _isAlive = false;
    gameObject()->SetActive(false);
  }
  if (withEffect) PlayBreakEffect(position);
}

void PlayerBullet::PlayBreakEffect(Vector3 position) {
  if (!PlayerBulletBreakEffectPool::HasInstance()) return;
  if (PlayerBulletBreakEffect* effect = PlayerBulletBreakEffectPool::Pop()) effect->Set(_breakEffectType, position);
}

void PlayerBullet::PlayShake(bool isCritical) {
  if (PlayerStageQuery::HasStage()) PlayerStageQuery::Get().PlayShake(isCritical);
}

}  // namespace pomra
