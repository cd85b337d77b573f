#pragma once
// What every enemy kind shares: hit points and tuning, a timed state machine
// whose slots the kinds fill in, the bridge to the animator, turning toward
// the heroine, the intake of her damage (criticals, elements and their lasting
// effects, knock-back, flinching, hit effects, sounds, numbers), body contact
// damage, and death with its gold and heal drops.
//
// The stage creates every enemy from "Prefabs/Enemy/<ClassName>", registers
// it and calls OnCreate with the heroine and the enemy's HP bar; after that
// the enemy runs itself in the update loop's physics-step pass. There is no
// death notification: the stage polls CurrentHp() (0 or less is dead).
//
// Template settings every kind understands (defaults in brackets):
//   MOVE_STYLE (0 ground / 1 sky), MAX_HP [70], ICE_ELEMENTAL_HP [40],
//   HIT_ATTACK [100] body contact, BULLET_ATTACK [100] strikes and shots,
//   HIT_STOP_DAMAGE [30] damage per flinch, HIT_STOP_TIME [0.4 s],
//   WAIT_TIME / MOVE_TIME / ATTACK_TIME [3 s] with *_CHANGE_RANDOM_TIME
//   [0.4 s] spread, ROTATE_SPEED [2.5], HEAL_DROP_PRIORITY [100],
//   MONEY_DROP_TYPE (0 none .. 3 large), IS_ENABLE_KNOCK_BACK [true].
// References: _baseRenderer (body renderer), _animator, _iceMaterial (the
// frozen tint of the body), _contactCollider (the trigger that touches the
// heroine; its object carries an EnemyContactCollider).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundDefine.h"
#include "game/enemy/ElementStates.h"
#include "game/frame/IHPHolder.h"
#include "game/frame/IUpdateControl.h"
#include "game/player/Bullet.h"

namespace engine {
class ParticleSystem;
}

namespace pomra {

class PlayerController;
class HPBar;
class EnemyBullet;
class MoneyObject;
class HealObject;

class EnemyBase : public engine::Behaviour, public IHPHolder, public IUpdateControl {
  ENGINE_COMPONENT(EnemyBase)
 public:
  // Slots, not meanings: each kind decides what its Wait, Move and Attack
  // states do and how they follow each other. Only Die is fixed.
  enum class State : int32_t { Wait = 0, Wait2 = 1, Move = 2, Move2 = 3, Attack = 4, Attack2 = 5, Die = 6 };
  enum class EnemyType : int32_t { Normal = 0, Boss = 1 };
  enum class MoveStyle : int32_t { Ground = 0, Sky = 1 };
  enum class MoneyType : int32_t { None = 0, Small = 1, Normal = 2, Large = 3 };
  // Each value up to ToIdle is also the name of an animator parameter.
  enum class AnimeStates : int32_t {
    None = 0,
    Idle = 1,
    Idle2 = 2,
    Move = 3,
    Move2 = 4,
    Attack1 = 5,
    Attack2 = 6,
    Attack3 = 7,
    TakeDamage = 8,
    Die = 9,
    Defend = 10,
    ToIdle = 11,
    Max = 12
  };

  static constexpr int32_t HEAL_PRIORITY_MAX = 999;
  static constexpr float HIT_ATTACK_COOL_TIME = 1.0f;  // seconds between two body contacts
  static constexpr float THUNDER_RATIO = 0.25f;        // share of her attack a chain passes on
  static constexpr float THUNDER_RANGE = 2.5f;
  static constexpr float KNOCK_BACK_SPEED = 24.0f;  // units/s for one physics step
  static constexpr float TURN_MIN_DISTANCE = 0.2f;  // closer than this the heading is noise
  static constexpr const char* HIT_NORMAL_EFFECT = "Effects/Prefabs/HitNormal";
  static constexpr const char* HIT_CRITICAL_EFFECT = "Effects/Prefabs/HitCritical";
  static constexpr const char* ELEMENT_FIRED_EFFECT = "Effects/Prefabs/EnemyFired";
  static constexpr const char* HIT_FIRE_EFFECT = "Effects/Prefabs/HitFire";
  static constexpr const char* HIT_ICE_EFFECT = "Effects/Prefabs/HitIce";
  static constexpr const char* HIT_LIGHTNING_EFFECT = "Effects/Prefabs/HitLightning";
  static constexpr const char* HIT_WIND_EFFECT = "Effects/Prefabs/HitWind";
  static constexpr const char* HIT_ELEMENT_EFFECT = "Effects/Prefabs/HitElement";
  static constexpr const char* HEAL_OBJECT_PATH = "Prefabs/Stage/HealObject";
  static constexpr engine::Vector3 FIRE_SCALE{1, 1, 1};

  EnemyBase();
  ~EnemyBase() override;

  void Serialize(engine::Archive& ar) override;
  // Leaves its attacker card: the heroine tells who hit her without a look-up.
  void Awake() override;
  // The frame-clock side: animation waits and the kinds' strike timings.
  void Update() override;
  void OnDestroy() override;

  // --- Queries (IHPHolder and the stage's, the heroine's and bullets' reads) ---
  // The enemy whose own object obj is, or null, read from the card it left
  // when it woke: the heroine's weapons ask on every hit, so this searches
  // nothing. A shot's card names its firer, but hitting the shot is not
  // hitting him: only an enemy's own card answers.
  static EnemyBase* OfBody(const engine::GameObject* obj);
  State GetState() const { return _state; }
  engine::Transform* GetTransform() override { return transform(); }
  int32_t CurrentHp() const override { return _currentHp; }
  int32_t DefaultMaxHp() const override { return MaxHp(); }
  float HpBarHight() const override { return 80; }
  bool DispHpText() const override { return false; }
  bool HpBarFlexible() const override { return false; }
  bool IsFinishCreate() const { return _isFinishCreate; }
  PlayerController* GetPlayer() const { return _characterController; }
  HPBar* GetHpBar() const { return _hpBar; }
  const std::vector<MoneyObject*>& MoneyList() const { return _moneyList; }
  HealObject* GetHealObject() const { return _healObj; }
  // The lasting element states on this enemy (burn, ice resistance).
  const ElementStates& ElementDic() const { return _elementDic; }
  bool IsDamage() const { return _isDamage; }
  float StateTimer() const { return _timer; }
  float StateChangeTime() const { return _stateChangeTime; }
  AnimeStates LatestAnimeState() const { return _latestAnimeState; }

  // --- Virtual operations, in slot order ---------------------------------------
  int32_t MaxHp() const override { return MAX_HP; }
  // The flight kind of this enemy's pooled shots.
  virtual Bullet::BulletType GetBulletType() const { return Bullet::BulletType::Normal; }
  virtual SoundDefine::SeType GetDamageSeType() const { return SoundDefine::SeType::EnemyDamage1; }
  virtual MoveStyle GetMoveStyle() const { return MOVE_STYLE; }
  virtual EnemyType GetEnemyType() const { return EnemyType::Normal; }
  // Offset of the target marker from the enemy's position.
  virtual engine::Vector3 GetTargetMarkerOffset() const { return engine::Vector3::zero(); }
  virtual void OnKnockBack(int32_t damage);
  // The heroine's side applies every bonus; the enemy takes what it is given.
  // Returns the damage applied, 0 when refused (dead, not created, no bar).
  int32_t OnDamage(int32_t damage, ElementTypes elemTypes, bool isCritical, engine::GameObject* attackerObj,
                   bool isChangeDamageState) override;
  virtual bool IsCanChangeDamageState() const { return true; }
  // Asked by this enemy's bullets before they hurt the heroine.
  virtual bool IsEnableBulletDamageToPlayer() const { return true; }
  virtual void Death();
  // The kind's own set-up, at the end of OnCreate.
  virtual void Init() {}
  // Base: restarts the state timer. Kinds then pick the next state.
  virtual void ChangeState();
  virtual void ChangeDamageState();
  // False: the state timer does not end the current state.
  virtual bool CheckStateTimer() const { return true; }
  virtual engine::Vector3 GetFireEffectScale() const { return FIRE_SCALE; }
  virtual void ChangeWait();
  virtual void ChangeMove();
  virtual void ChangeAttack();
  // Entries of the states whose meaning only some kinds give; base: nothing.
  virtual void ChangeWait2() {}
  virtual void ChangeMove2() {}
  virtual void ChangeAttack2() {}
  virtual void WaitUpdate() {}
  virtual void Wait2Update() {}
  virtual void MoveUpdate() {}
  virtual void Move2Update() {}
  virtual void AttackUpdate() {}
  virtual void Attack2Update() {}
  virtual void SetChild(EnemyBase* child) {}
  virtual void OnChildActive(int32_t childIndex) {}
  // A splitting kind's children, placed hidden beside it on the floor and
  // registered with it by the stage, in order; the other kinds carry none.
  // A kind declares itself a splitter by answering its list here (and by
  // reading "ChildList" from its template, where the floor build fills it).
  virtual std::span<const engine::Ref<EnemyBase>> GetChildList() const { return {}; }
  // finishCallback runs once the requested state has been entered and has
  // played to finishNormalizeTime; at once without an animator.
  virtual void PlayAnimation(AnimeStates state, std::function<void()> finishCallback = nullptr,
                             float finishNormalizeTime = 1.0f);
  virtual void PlayIdleAnimation() { PlayAnimation(AnimeStates::Idle); }
  virtual void PlayIdle2Animation() { PlayAnimation(AnimeStates::Idle2); }
  virtual void PlayMoveAnimation() { PlayAnimation(AnimeStates::Move); }
  virtual void PlayMove2Animation() { PlayAnimation(AnimeStates::Move2); }
  virtual void PlayAttackAnimation() { PlayAnimation(AnimeStates::Attack1); }
  virtual void PlayAttack2Animation() { PlayAnimation(AnimeStates::Attack2); }
  virtual void PlayAttack3Animation() { PlayAnimation(AnimeStates::Attack3); }

  // --- Life cycle ---------------------------------------------------------------
  // Called once by the stage after it made the enemy's HP bar (hpBar may be
  // null only in tools; such an enemy refuses damage).
  void OnCreate(PlayerController* characterController, HPBar* hpBar);
  void RegistManager() override;
  void UnRegistManager() override;
  void OnUpdate() override {}
  void OnFixedUpdate() override;
  void OnPause() override;
  void OnResume() override {}

  // --- Death and drops ------------------------------------------------------------
  // The common part of dying, for Death() and kinds with their own death.
  void SetDeathParameter(bool isDropMoney);
  // Sends every gold piece this enemy dropped to the heroine (floor cleared).
  void CollectMoney();
  // Makes this enemy the carrier of the floor's heal.
  void SetHealValue(int32_t value);
  // Body contact with the heroine (from the contact trigger, on entry and
  // while she stays inside).
  void OnContact(engine::Collider* other);

  // --- For the kinds ----------------------------------------------------------------
  void SetRotation(float angle, bool isImmediate);
  void SetRotationToPlayer(engine::Transform* baseTransform = nullptr, bool isImmediate = false,
                           bool isReverse = false);
  // Keeps the element hit effects at their authored size on a scaled enemy.
  void SetEffectScale();
  // Switches the body collider and the contact trigger together.
  void SetBodyColliderEnabled(bool enabled);
  void SetNavSpeed(float speed);
  void SetNavEnabled(bool enabled);
  void SetBodyVelocity(engine::Vector3 velocity);
  // The body colour's alpha (fading kinds); keeps red, green and blue.
  void SetBodyAlpha(float alpha);
  engine::Vector3 PlayerPosition() const;
  bool HasPlayer() const;
  static void PlaySe(SoundDefine::SeType se);
  // A pooled bullet of this enemy's flight kind with this enemy as owner, or
  // null when the pool is empty (the shot is skipped). The caller sets
  // damage, speed and direction and fires it.
  EnemyBullet* FireBullet();

  // --- Per-instance settings ---------------------------------------------------------
  MoveStyle MOVE_STYLE = MoveStyle::Ground;
  int32_t MAX_HP = 70;
  int32_t ICE_ELEMENTAL_HP = 40;
  int32_t HIT_ATTACK = 100;
  int32_t BULLET_ATTACK = 100;
  int32_t HIT_STOP_DAMAGE = 30;
  float HIT_STOP_TIME = 0.4f;  // seconds
  float WAIT_TIME = 3;         // seconds
  float MOVE_TIME = 3;
  float ATTACK_TIME = 3;
  float WAIT_CHANGE_RANDOM_TIME = 0.4f;
  float MOVE_CHANGE_RANDOM_TIME = 0.4f;
  float ATTACK_CHANGE_RANDOM_TIME = 0.4f;
  float ROTATE_SPEED = 2.5f;  // interpolation factor per second
  int32_t HEAL_DROP_PRIORITY = 100;
  MoneyType MONEY_DROP_TYPE = MoneyType::None;
  bool IS_ENABLE_KNOCK_BACK = true;

 protected:
  // The kind's settings after the base's, in its own Serialize.
  void SerializeBase(engine::Archive& ar);
  // The running frame-clock work of a kind (strikes, fades); base: nothing.
  virtual void FrameUpdate(float dt) {}
  // Nominal time ± spread, drawn from the seeded generator.
  static float RandomTime(float nominal, float spread);
  // Makes `next` the state and runs its entry (ChangeWait, ChangeMove2, ...).
  // Nothing when it is the state already: a kind's cycle that has no
  // follower for the current state leaves it as it is.
  void EnterState(State next);

  engine::Ref<engine::MeshRenderer> _baseRenderer;
  engine::Ref<engine::Animator> _animator;
  engine::Color _iceMaterial{0.55f, 0.85f, 1.0f, 1.0f};
  engine::Ref<engine::Collider> _contactCollider;

  State _state = State::Wait;
  State _preState = State::Wait;
  int32_t _currentHp = 1000;
  float _timer = 0;
  float _preTimer = 0;
  float _stateChangeTime = 0;
  float _rotateSpeed = 2.5f;
  bool _isDamage = false;
  float _damageTimer = 0;
  int32_t _changeDamagePoint = 0;
  engine::Transform* _transform = nullptr;
  engine::Rigidbody* _rigidBody = nullptr;
  engine::Collider* _collider = nullptr;
  engine::NavMeshAgent* _navAgent = nullptr;
  PlayerController* _characterController = nullptr;
  HPBar* _hpBar = nullptr;
  float _hitCoolTimer = 0;
  bool _isFinishCreate = false;

 private:
  void CreateEffects();
  void UpdateAnimationWait();
  // Returns true when the enemy is frozen this step (nothing else runs).
  bool UpdateElements(float dt);
  void PlayEffect(engine::ParticleSystem* effect);
  void Freeze();
  void Unfreeze(ElementInfo& ice);
  void DropMoney();
  // A burn tick after the heroine's element combo (the raw value off-stage).
  static int32_t ContinueDamage(ElementType element, int32_t damage);
  engine::ParticleSystem* ElementEffect(ElementType element) const;

  // The systems below each effect copy, gathered once so a hit plays them
  // without walking the hierarchy.
  struct EffectSystems {
    std::array<engine::ParticleSystem*, 4> systems{};
    size_t count = 0;
  };
  std::map<const engine::ParticleSystem*, EffectSystems> _effectSystems;

  std::vector<ElementType> _removeElementList;
  ElementStates _elementDic;
  engine::Color _standardMaterial = engine::Color::white();
  engine::ParticleSystem* _hitNormalEffect = nullptr;
  engine::ParticleSystem* _hitCriticalEffect = nullptr;
  engine::ParticleSystem* _firedEffect = nullptr;
  // Fire, Ice, Thunder, Air and (under Max) all four at once.
  std::array<engine::ParticleSystem*, 6> _elementEffectDic{};
  AnimeStates _latestAnimeState = AnimeStates::None;
  AnimeStates _onPreChangeDamageAnimeState = AnimeStates::None;
  std::vector<MoneyObject*> _moneyList;
  HealObject* _healObj = nullptr;
  engine::Vector3 _knockBackVelocity;
  bool _hasKnockBack = false;
  bool _registered = false;
  engine::Ref<engine::GameObject> _hpBarObject;

  // The wait for an animation to reach a point, on the frame clock.
  struct AnimationWait {
    bool active = false;
    bool entered = false;
    int notedState = -1;
    float finishNormalizeTime = 1;
    std::function<void()> callback;
  } _animWait;
};

}  // namespace pomra
