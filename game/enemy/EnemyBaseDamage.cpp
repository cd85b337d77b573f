// The heroine's damage reaching an enemy, the enemy's body touching her, and
// death with its drops.

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyBulletPool.h"
#include "game/enemy/EnemyHpBarLink.h"
#include "game/frame/GameDefine.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/Utils.h"
#include "game/player/PlayerController.h"
#include "game/stage/HealObject.h"
#include "game/stage/MoneyObject.h"
#include "game/stage/StageController.h"

namespace pomra {

// With no stage present the damage comes back unchanged.
int32_t EnemyBase::ContinueDamage(ElementType element, int32_t damage) {
  return StageController::HasInstance() ? StageController::Instance()->GetElementContinueDamage(element, damage)
                                        : damage;
}

// Element reactions run first, then the hit effects and sounds, and only then is _currentHp
// lowered. The return value is the full damage even when it exceeds the HP left, and 0 when the
// hit is refused.
int32_t EnemyBase::OnDamage(int32_t damage, ElementTypes elemTypes, bool isCritical, engine::GameObject* attackerObj,
                            bool isChangeDamageState) {
  // Death sets State::Die at once, so hits landing while the death clip plays stop here and cannot
  // start a second death or drop.
  if (_state == State::Die || !_isFinishCreate || !gameObject() || !_hpBar) return 0;
  // Four entries count as the full set unless one is None. Only the count is tested, not whether
  // the entries differ.
  bool allFour = elemTypes.size() == 4;
  for (ElementType e : elemTypes) {
    switch (e) {
      case ElementType::None:
        allFour = false;
        break;
      case ElementType::Thunder:
        // The chain's own hits carry the first enemy as attacker and so
        // never start another chain.
        if (attackerObj && !Utils::IsEnemy(attackerObj) && StageController::HasInstance() && _characterController) {
          // The chain's strength comes from the heroine's attack, not from this hit's damage, and
          // the cast drops the fraction.
          const auto chain = static_cast<int32_t>(static_cast<float>(_characterController->GetAttack(false)) *
                                                  THUNDER_RATIO);
          StageController::Instance()->OnDamageThunderElement(_transform, chain, isCritical, THUNDER_RANGE);
        }
        break;
      case ElementType::Air:
        OnKnockBack(damage);
        break;
      case ElementType::Fire:
      case ElementType::Ice: {
        // Fire and Ice each keep one entry, created on the first such hit. Ice damage adds up
        // across hits: from a start of 100, hits of 60 and 50 leave 40, then -10, and the second
        // one freezes.
        auto [info, created] = _elementDic.TryEmplace(e, ICE_ELEMENTAL_HP);
        if (e == ElementType::Ice) {
          info->ElementalHp -= damage;
          if (info->ElementalHp <= 0) Freeze();
        } else {
          if (!created) info->Reset();
          PlayEffect(_firedEffect);
        }
        break;
      }
      default:
        break;
    }
  }
  bool elementEffectPlayed = false;
  if (allFour) {
    // A full set shows the single Max effect in place of one per element. If no element effect is
    // found, elementEffectPlayed stays false and the plain hit effect can play instead.
    if (engine::ParticleSystem* fx = ElementEffect(ElementType::Max)) {
      PlayEffect(fx);
      elementEffectPlayed = true;
    }
  } else {
    for (ElementType e : elemTypes) {
      if (e == ElementType::None || e == ElementType::Max) continue;
      if (engine::ParticleSystem* fx = ElementEffect(e)) {
        PlayEffect(fx);
        elementEffectPlayed = true;
      }
    }
  }
  EnemyHpBarLink::SetDamage(_hpBar, damage, isCritical);
  // Without this flag the hit still costs HP and shows on the bar, but it plays no hit effect or
  // sound and uses up no stagger points.
  if (isChangeDamageState) {
    if (IsCanChangeDamageState()) _changeDamagePoint -= damage;
    if (!elementEffectPlayed) PlayEffect(isCritical ? _hitCriticalEffect : _hitNormalEffect);
    PlaySe(GetDamageSeType());
    // Heavy hits play this on top of the normal damage sound.
    if (damage >= 1000) PlaySe(SoundDefine::SeType::EnemyDamage5);
  }
  _currentHp -= damage;
  // Death is tested first, so a killing blow never starts a stagger.
  if (_currentHp <= 0) {
    Death();
  } else if (_changeDamagePoint <= 0) {
    // The counter restarts from the full value and the excess is lost: with 10 points left, a hit
    // of 50 does not carry the other 40 over.
    _changeDamagePoint = HIT_STOP_DAMAGE;
    ChangeDamageState();
  }
  return damage;
}

void EnemyBase::OnKnockBack(int32_t) {
  if (!_characterController || !_rigidBody || !IS_ENABLE_KNOCK_BACK) return;
  engine::Vector3 away = _transform->position() - PlayerPosition();
  // Height is removed before normalizing, so the push is level and keeps its full speed even if
  // the heroine stands higher or lower.
  away.y = 0;
  // Applied at the next physics step, after the step has stopped the body:
  // the push is a one-step jolt.
  _knockBackVelocity = away.normalized() * KNOCK_BACK_SPEED;
  _hasKnockBack = true;
}

void EnemyBase::ChangeDamageState() {
  // A stagger already running is neither restarted nor lengthened.
  if (_isDamage) return;
  _isDamage = true;
  _damageTimer = HIT_STOP_TIME;
  SetBodyVelocity(engine::Vector3::zero());
  SetNavSpeed(0);
  if (engine::Animator* a = _animator.get()) a->set_speed(1);
  // Saved before the damage clip starts, so it still names the animation that was interrupted.
  _onPreChangeDamageAnimeState = _latestAnimeState;
  PlayAnimation(AnimeStates::TakeDamage);
}

void EnemyBase::Death() {
  // This must come before the clip: it marks the enemy dead and turns off its body while the
  // object stays visible. The object is hidden only from the animation's callback.
  SetDeathParameter(true);
  PlayAnimation(
      AnimeStates::Die, [this] { gameObject()->SetActive(false); }, 0.8f);
}

// isDropMoney governs the coins alone; a heal object is collected either way.
void EnemyBase::SetDeathParameter(bool isDropMoney) {
  if (engine::Animator* a = _animator.get()) a->set_speed(1);
  if (engine::MeshRenderer* r = _baseRenderer.get()) r->material()->set_color(_standardMaterial);
  if (_firedEffect) _firedEffect->gameObject()->SetActive(false);
  _state = State::Die;
  SetBodyColliderEnabled(false);
  SetNavSpeed(0);
  SetNavEnabled(false);
  if (_rigidBody) {
    // The velocity is cleared while the body can still move, then the body turns kinematic so
    // forces no longer shift it.
    _rigidBody->set_velocity(engine::Vector3::zero());
    _rigidBody->set_isKinematic(true);
  }
  EnemyHpBarLink::SetVisible(_hpBar, false);
  if (_healObj) {
    // The heal object is brought to where the enemy died before it is collected.
    _healObj->transform()->set_position(_transform->position());
    _healObj->Collect();
  }
  if (isDropMoney) DropMoney();
  UnRegistManager();
}

// The upper bound of the integer draw is exclusive, so Large gives 7 to 9 coins and Normal 4 or 5.
void EnemyBase::DropMoney() {
  int count = 0;
  switch (MONEY_DROP_TYPE) {
    case MoneyType::Large: count = PomraRandom::Range(7, 10); break;
    case MoneyType::Normal: count = PomraRandom::Range(4, 6); break;
    // Always two pieces, yet the draw is spent so runs stay in step.
    case MoneyType::Small: count = PomraRandom::Range(2, 3); break;
    case MoneyType::None: break;
  }
  _moneyList.clear();
  const engine::Vector3 p = _transform->position();
  for (int i = 0; i < count; ++i) {
    // When no coin can be had the drop ends early with those already placed.
    MoneyObject* coin = StageController::PopMoney();
    if (!coin) break;
    const float a = PomraRandom::Range(0.0f, 0.5f);
    const float b = PomraRandom::Range(-0.5f, 0.5f);
    // Coins alternate sides: with a = 0.3, coin 0 lands at p.x + 0.3, while a coin 1 drawing the
    // same value lands at p.x - 0.3.
    coin->transform()->set_position({i % 2 == 0 ? p.x + a : p.x - a, p.y, p.z + b});
    _moneyList.push_back(coin);
  }
}

// Works on the coins of the latest DropMoney, which clears the list before filling it.
void EnemyBase::CollectMoney() {
  for (MoneyObject* coin : _moneyList)
    if (coin) coin->Collect();
}

void EnemyBase::SetHealValue(int32_t value) {
  engine::Transform* parent = transform()->parent();
  _healObj = StageController::CreateHealObject(parent, value);
}

// Returns null when the pool has no bullet to give, so callers must check. The bullet comes back
// typed and owned but is not fired here.
EnemyBullet* EnemyBase::FireBullet() {
  EnemyBullet* bullet = EnemyBulletPool::Pop();
  if (!bullet) return nullptr;
  bullet->SetBulletType(GetBulletType());
  bullet->SetOwner(this);
  return bullet;
}

// _hitCoolTimer spaces out body hits, so lasting contact does not hurt on every call. The
// cool-down starts only after a hit was actually passed to the player.
void EnemyBase::OnContact(engine::Collider* other) {
  if (_hitCoolTimer > 0 || _state == State::Die || !other || !other->gameObject()->CompareTag(Tags::PLAYER)) return;
  if (!_characterController) return;
  _characterController->OnDamage(HIT_ATTACK, {}, false, gameObject(), true);
  _hitCoolTimer = HIT_ATTACK_COOL_TIME;
}

}  // namespace pomra
