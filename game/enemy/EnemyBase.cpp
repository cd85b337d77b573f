// Creation, the physics-step driver and the state hooks of every enemy.

#include "game/enemy/EnemyBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "game/audio/AudioManager.h"
#include "game/enemy/EnemyBulletPool.h"
#include "game/enemy/EnemyHpBarLink.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/UpdateManager.h"
#include "game/player/AttackerCards.h"
#include "game/player/PlayerController.h"

namespace pomra {

EnemyBase::EnemyBase() = default;
EnemyBase::~EnemyBase() = default;

void EnemyBase::Serialize(engine::Archive& ar) { SerializeBase(ar); }

// Each string is the key a setting is stored under, so renaming one cuts it off from the templates
// that already use it.
void EnemyBase::SerializeBase(engine::Archive& ar) {
  ar("MOVE_STYLE", MOVE_STYLE)("MAX_HP", MAX_HP)("ICE_ELEMENTAL_HP", ICE_ELEMENTAL_HP)("HIT_ATTACK", HIT_ATTACK);
  ar("BULLET_ATTACK", BULLET_ATTACK)("HIT_STOP_DAMAGE", HIT_STOP_DAMAGE)("HIT_STOP_TIME", HIT_STOP_TIME);
  ar("WAIT_TIME", WAIT_TIME)("MOVE_TIME", MOVE_TIME)("ATTACK_TIME", ATTACK_TIME);
  ar("WAIT_CHANGE_RANDOM_TIME", WAIT_CHANGE_RANDOM_TIME)("MOVE_CHANGE_RANDOM_TIME", MOVE_CHANGE_RANDOM_TIME);
  ar("ATTACK_CHANGE_RANDOM_TIME", ATTACK_CHANGE_RANDOM_TIME)("ROTATE_SPEED", ROTATE_SPEED);
  ar("HEAL_DROP_PRIORITY", HEAL_DROP_PRIORITY)("MONEY_DROP_TYPE", MONEY_DROP_TYPE);
  ar("IS_ENABLE_KNOCK_BACK", IS_ENABLE_KNOCK_BACK);
  ar("_baseRenderer", _baseRenderer)("_animator", _animator)("_iceMaterial", _iceMaterial);
  ar("_contactCollider", _contactCollider);
}

// The order matters: fields and components first, since CreateEffects and the kind's Init work on
// them, and the physics-step registration last, so no step runs on a half-made enemy.
void EnemyBase::OnCreate(PlayerController* characterController, HPBar* hpBar) {
  _characterController = characterController;
  _hpBar = hpBar;
  if (engine::GameObject* barObj = EnemyHpBarLink::ObjectOf(hpBar)) {
    // The bar starts with the enemy's own active flag, so an enemy created hidden does not show a
    // bar.
    barObj->SetActive(gameObject()->activeSelf());
    _hpBarObject = engine::Ref<engine::GameObject>(barObj);
  }
  _currentHp = MaxHp();
  _changeDamagePoint = HIT_STOP_DAMAGE;
  _rotateSpeed = ROTATE_SPEED;
  _transform = transform();
  _collider = gameObject()->GetComponent<engine::Collider>();
  _rigidBody = gameObject()->GetComponent<engine::Rigidbody>();
  _navAgent = gameObject()->GetComponent<engine::NavMeshAgent>();
  // The body comes from the kind's generated model, a document of its own
  // that the enemy's template cannot name into: found once here.
  if (!_baseRenderer) _baseRenderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
  if (!_animator) _animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  // Remembered before any freeze can tint the body, because Unfreeze writes this colour back.
  if (engine::MeshRenderer* r = _baseRenderer.get()) _standardMaterial = r->material()->color();
  // Every enemy starts turned toward the floor's entrance, where she comes in.
  const engine::Vector3 e = _transform->localEulerAngles();
  _transform->set_localEulerAngles({e.x, 180.0f, e.z});
  CreateEffects();
  // The stage scene normally holds the bullet pool; a floor without one gets
  // it here, at floor start, never in the middle of play.
  if (!EnemyBulletPool::HasInstance()) EnemyBulletPool::Instance();
  _removeElementList.reserve(4);
  _moneyList.reserve(10);
  // _state already starts as Wait and EnterState ignores the state it is in, so the entry is
  // called directly to draw the first _stateChangeTime.
  ChangeWait();
  PlayIdleAnimation();
  Init();
  _isFinishCreate = true;
  RegistManager();
}

// Copies every hit effect once, at creation, and keeps the copies switched off below the enemy.
// The order of kPaths must match the indices of made used further down. A missing template leaves
// a null entry, which PlayEffect and SetEffectScale skip.
void EnemyBase::CreateEffects() {
  static constexpr std::array<const char*, 8> kPaths = {
      HIT_NORMAL_EFFECT, HIT_CRITICAL_EFFECT, ELEMENT_FIRED_EFFECT, HIT_FIRE_EFFECT,
      HIT_ICE_EFFECT,    HIT_LIGHTNING_EFFECT, HIT_WIND_EFFECT,    HIT_ELEMENT_EFFECT};
  std::array<engine::ParticleSystem*, 8> made{};
  for (size_t i = 0; i < kPaths.size(); ++i) {
    auto tmpl = ResourceManager::Load<engine::Template>(kPaths[i]);
    if (!tmpl) {
      engine::Log::Warning(gameObject()->name() + ": no effect template '" + kPaths[i] + "'");
      continue;
    }
    engine::GameObject* copy = tmpl->Instantiate(_transform);
    if (!copy) continue;
    made[i] = copy->GetComponent<engine::ParticleSystem>();
    if (made[i]) {
      // Collects the systems on the copy and below it, inactive ones included. Only the first four
      // fit in the fixed array; further ones are not played by PlayEffect.
      std::vector<engine::ParticleSystem*> all;
      copy->GetComponentsInChildren(all, true);
      EffectSystems& fx = _effectSystems[made[i]];
      for (engine::ParticleSystem* p : all)
        if (fx.count < fx.systems.size()) fx.systems[fx.count++] = p;
    }
    copy->SetActive(false);
  }
  _hitNormalEffect = made[0];
  _hitCriticalEffect = made[1];
  _firedEffect = made[2];
  _elementEffectDic[static_cast<size_t>(ElementType::Fire)] = made[3];
  _elementEffectDic[static_cast<size_t>(ElementType::Ice)] = made[4];
  _elementEffectDic[static_cast<size_t>(ElementType::Thunder)] = made[5];
  _elementEffectDic[static_cast<size_t>(ElementType::Air)] = made[6];
  _elementEffectDic[static_cast<size_t>(ElementType::Max)] = made[7];
  SetEffectScale();
  // The burn effect is not in _elementEffectDic, so SetEffectScale leaves it alone; only its
  // direct children named "Fire" take the kind's scale.
  if (_firedEffect) {
    for (engine::Transform* child : _firedEffect->transform()->children())
      if (child->gameObject()->name() == "Fire") child->set_localScale(GetFireEffectScale());
  }
}

void EnemyBase::SetEffectScale() {
  const engine::Vector3 s = _transform->localScale();
  // The inverse cancels the parent's scale: an enemy scaled to 2 gives its effects 0.5, and 2 *
  // 0.5 is 1 again. An axis of 0 uses 1 to avoid dividing by zero.
  const engine::Vector3 inv{s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, s.z != 0 ? 1 / s.z : 1};
  for (engine::ParticleSystem* fx : _elementEffectDic)
    if (fx) fx->transform()->set_localScale(inv);
}

engine::ParticleSystem* EnemyBase::ElementEffect(ElementType element) const {
  // A negative value becomes a huge index in this cast, so the one comparison below rejects both
  // ends of the range.
  const auto i = static_cast<size_t>(element);
  return i < _elementEffectDic.size() ? _elementEffectDic[i] : nullptr;
}

void EnemyBase::PlayEffect(engine::ParticleSystem* effect) {
  if (!effect) return;
  // The copies lie inactive between uses, so the object is switched on before its systems are
  // played.
  effect->gameObject()->SetActive(true);
  auto it = _effectSystems.find(effect);
  if (it == _effectSystems.end()) {
    effect->Play(false);
    return;
  }
  for (size_t i = 0; i < it->second.count; ++i) it->second.systems[i]->Play(false);
}

// The flag makes repeated calls harmless: the enemy is entered once and taken out once, however
// often either method is called.
void EnemyBase::RegistManager() {
  if (_registered) return;
  UpdateManager::Instance()->RegistFixedUpdate(this);
  _registered = true;
}

void EnemyBase::UnRegistManager() {
  if (!_registered) return;
  _registered = false;
  // The manager may already be gone when the enemy is destroyed, so it is asked for only while it
  // exists. The flag is cleared either way.
  if (UpdateManager::HasInstance()) UpdateManager::Instance()->UnRegistFixedUpdate(this);
}

void EnemyBase::Awake() {
  AttackerCards::Leave(this, AttackerCards::Kind::Enemy, [](const engine::Behaviour* self) {
    return const_cast<EnemyBase*>(static_cast<const EnemyBase*>(self));
  });
}

EnemyBase* EnemyBase::OfBody(const engine::GameObject* obj) {
  const AttackerCards::Found card = AttackerCards::Read(obj);
  return card.kind == AttackerCards::Kind::Enemy ? card.enemy : nullptr;
}

void EnemyBase::OnDestroy() {
  AttackerCards::Remove(this);
  if (engine::GameObject* bar = _hpBarObject.get()) engine::World::Get().Destroy(bar);
  UnRegistManager();
}

// The base OnResume restores nothing, so the agent's speed stays 0 until a state sets it again.
void EnemyBase::OnPause() {
  SetBodyVelocity(engine::Vector3::zero());
  SetNavSpeed(0);
}

// One physics step, in fixed order: body velocity, contact cool-down, death, elements, flinch,
// then the state. Frozen and flinching steps return before the state timer advances, so the
// interrupted state later goes on from where it stopped. The cool-down keeps running through both.
void EnemyBase::OnFixedUpdate() {
  if (!gameObject()->activeInHierarchy()) return;
  const float dt = engine::Time::deltaTime();
  // Enemies never drift from physics: every move comes from a state update
  // or the agent. A knock-back is the one-step exception.
  SetBodyVelocity(_hasKnockBack ? _knockBackVelocity : engine::Vector3::zero());
  // Cleared as soon as it is used, so a push lasts exactly one step.
  _hasKnockBack = false;
  _hitCoolTimer = std::max(0.0f, _hitCoolTimer - dt);
  if (_state == State::Die) return;
  // True means the enemy is frozen or a burn tick has just killed it; in both cases the rest of
  // the step must not run.
  if (UpdateElements(dt)) return;
  if (_isDamage) {
    _damageTimer -= dt;
    if (_damageTimer <= 0) {
      _isDamage = false;
      PlayAnimation(_onPreChangeDamageAnimeState);
    }
    return;
  }
  // _preTimer and _timer enclose this step, so a state update can tell that a moment was passed:
  // 1.0 falls between 0.99 and 1.01 in one step only.
  _preTimer = _timer;
  _timer += dt;
  switch (_state) {
    case State::Wait: WaitUpdate(); break;
    case State::Wait2: Wait2Update(); break;
    case State::Move: MoveUpdate(); break;
    case State::Move2: Move2Update(); break;
    case State::Attack: AttackUpdate(); break;
    case State::Attack2: Attack2Update(); break;
    case State::Die: break;
  }
  // The state is checked again because the update above may have ended in death. A kind can hold a
  // state open past its time through CheckStateTimer.
  if (_state != State::Die && CheckStateTimer() && _timer > _stateChangeTime) ChangeState();
}

// Fire runs before ice, so a frozen enemy goes on burning. A burn whose time is up is only noted
// for removal, so a tick due in the same step still lands.
bool EnemyBase::UpdateElements(float dt) {
  if (ElementInfo* fire = _elementDic.Find(ElementType::Fire)) {
    ElementInfo& burn = *fire;
    burn.Timer -= dt;
    if (burn.Timer <= 0) {
      if (_firedEffect) _firedEffect->gameObject()->SetActive(false);
      _removeElementList.push_back(ElementType::Fire);
    }
    burn.IntervalTimer -= dt;
    if (burn.IntervalTimer <= 0) {
      // The damage is read and the interval restarted before OnDamage, because that call can kill
      // the enemy. The final false keeps a burn tick from asking for a flinch.
      const int32_t tick = burn.Damage;
      burn.ResetIntervalTimer();
      OnDamage(ContinueDamage(ElementType::Fire, tick), {}, false, nullptr, false);
      if (_state == State::Die) {
        // The early return skips the erasing below, so the list is emptied here and carries
        // nothing into a later step.
        _removeElementList.clear();
        return true;
      }
    }
  }
  for (ElementType e : _removeElementList) _elementDic.Erase(e);
  _removeElementList.clear();
  ElementInfo* ice = _elementDic.Find(ElementType::Ice);
  // An ice state alone does not freeze. With a resistance of 40, hits that leave 10 change nothing
  // here, while reaching 0 or less holds the enemy until Timer runs out.
  if (ice && ice->ElementalHp <= 0) {
    // This also cancels a knock-back that was applied earlier in the same step.
    SetBodyVelocity(engine::Vector3::zero());
    SetNavSpeed(0);
    ice->Timer -= dt;
    if (ice->Timer <= 0) Unfreeze(*ice);
    return true;
  }
  return false;
}

void EnemyBase::Freeze() {
  if (engine::Animator* a = _animator.get()) a->set_speed(0);
  if (engine::MeshRenderer* r = _baseRenderer.get()) r->material()->set_color(_iceMaterial);
}

// The ice state stays in _elementDic after the thaw, with its timer and resistance restored, ready
// to be worn down again.
void EnemyBase::Unfreeze(ElementInfo& ice) {
  ice.Timer = ElementInfo::ICE_TIME;
  ice.ResetIntervalTimer();
  if (engine::Animator* a = _animator.get()) a->set_speed(1);
  if (engine::MeshRenderer* r = _baseRenderer.get()) r->material()->set_color(_standardMaterial);
}

// This side runs on the frame clock and is not held back by a freeze or a flinch. A freeze does
// stall a pending animation wait, since the animator then stands at speed 0.
void EnemyBase::Update() {
  if (_animWait.active) UpdateAnimationWait();
  FrameUpdate(engine::Time::deltaTime());
}

// --- State hooks ---------------------------------------------------------------------

float EnemyBase::RandomTime(float nominal, float spread) { return nominal + PomraRandom::Range(-spread, spread); }

// Only this resets the timers; EnterState does not. A kind that enters a state without coming
// through here carries the old count into it.
void EnemyBase::ChangeState() {
  _timer = 0;
  _preTimer = 0;
}

void EnemyBase::EnterState(State next) {
  if (next == _state) return;
  // Set before the entry hook runs, so the hook already sees the new state. Die has no hook.
  _state = next;
  switch (next) {
    case State::Wait: ChangeWait(); break;
    case State::Wait2: ChangeWait2(); break;
    case State::Move: ChangeMove(); break;
    case State::Move2: ChangeMove2(); break;
    case State::Attack: ChangeAttack(); break;
    case State::Attack2: ChangeAttack2(); break;
    case State::Die: break;
  }
}

// With the defaults of 3 and 0.4 the wait lasts between 2.6 and 3.4 seconds. The base entries of
// Wait2, Move2 and Attack2 draw nothing, so the previous length stays unless the kind sets one.
void EnemyBase::ChangeWait() { _stateChangeTime = RandomTime(WAIT_TIME, WAIT_CHANGE_RANDOM_TIME); }
void EnemyBase::ChangeMove() { _stateChangeTime = RandomTime(MOVE_TIME, MOVE_CHANGE_RANDOM_TIME); }
void EnemyBase::ChangeAttack() { _stateChangeTime = RandomTime(ATTACK_TIME, ATTACK_CHANGE_RANDOM_TIME); }

// --- Small helpers for the kinds --------------------------------------------------------

void EnemyBase::SetBodyColliderEnabled(bool enabled) {
  if (_collider) _collider->set_enabled(enabled);
  if (engine::Collider* c = _contactCollider.get()) c->set_enabled(enabled);
}

void EnemyBase::SetNavSpeed(float speed) {
  if (_navAgent) _navAgent->set_speed(speed);
}

void EnemyBase::SetNavEnabled(bool enabled) {
  if (_navAgent) _navAgent->set_enabled(enabled);
}

void EnemyBase::SetBodyVelocity(engine::Vector3 velocity) {
  // A kinematic body is left alone, so knock-back does not move it through here.
  if (_rigidBody && !_rigidBody->isKinematic()) _rigidBody->set_velocity(velocity);
}

void EnemyBase::SetBodyAlpha(float alpha) {
  engine::MeshRenderer* r = _baseRenderer.get();
  if (!r) return;
  engine::Color c = r->material()->color();
  c.a = alpha;
  r->material()->set_color(c);
}

bool EnemyBase::HasPlayer() const { return _characterController != nullptr; }

// Zero is also a valid position, so callers that must tell the two apart ask HasPlayer first.
engine::Vector3 EnemyBase::PlayerPosition() const {
  return _characterController ? _characterController->transform()->position() : engine::Vector3::zero();
}

void EnemyBase::PlaySe(SoundDefine::SeType se) {
  if (se != SoundDefine::SeType::None && AudioManager::HasInstance()) AudioManager::Instance()->PlaySe(se);
}

}  // namespace pomra
