#pragma once
// The heroine on a floor: her statistics, joystick movement on the navigation
// mesh, her states, the automatic attack, the damage she takes and the heals
// she gets, the run's clock and counters. The stage controller creates her
// with the stage scene, calls Initialize once per run and sets her state;
// only while Playing does her frame step run.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundDefine.h"
#include "game/frame/Enums.h"
#include "game/frame/IHPHolder.h"
#include "game/frame/IUpdateControl.h"
#include "game/player/PlayerControllerBase.h"
#include "game/player/PlayerDamageFormula.h"
#include "game/player/PlayerSkillObjects.h"
#include "game/player/ShieldComboController.h"

namespace pomra {

class Bullet;
class EnemyBase;
class HPBar;
class InvincibleController;
class PlayerParams;
struct MasterSkillEntity;
struct SaveStagePauseData;
using PlayerDamageAttacker = std::pair<PlayerDamageFormula::AttackerKind, IHPHolder*>;

class PlayerController : public PlayerControllerBase, public IHPHolder, public IUpdateControl {
  ENGINE_COMPONENT(PlayerController)
 public:
  enum class State : int32_t { None = 0, Playing = 1, Stop = 2, GameOver = 3, StageClear = 4, Clear = 5 };

  static constexpr float MOVE_SE_INTERVAL = 0.3f;  // seconds between footsteps
  static constexpr float WATER_EFFECT_INTERVAL = 0.15f;
  static constexpr float EXTRA_LIFE_RATE = 0.25f;  // share of the maximum an extra life restores
  static constexpr int MAX_HEAL_VALUE = 4;         // heal on hit per level, at most
  static constexpr const char* HIT_NORMAL_EFFECT = "Effects/Prefabs/HitNormal";
  static constexpr const char* HIT_FIRE_EFFECT = "Effects/Prefabs/HitFire";
  static constexpr const char* ELEMENT_FIRED_EFFECT = "Effects/Prefabs/EnemyFired";
  static constexpr const char* INVINCIBLE_EFFECT = "Effects/Prefabs/invincible";
  static constexpr const char* RUN_PRESET = "Run01";
  static constexpr const char* DIE_PRESET = "Die01";
  static constexpr const char* ATTACK_PRESET = "Attack01";
  static constexpr std::array<TalentType, 2> PHYSICS_REDUCTION = {TalentType::ReductionPhysics01,
                                                                  TalentType::ReductionPhysics02};
  static constexpr std::array<TalentType, 2> BULLET_REDUCTION = {TalentType::ReductionBullet01,
                                                                 TalentType::ReductionBullet02};

  PlayerController();
  ~PlayerController() override;

  void Serialize(engine::Archive& ar) override;
  void OnDestroy() override;
  // Every rendered frame, paused or not: the rings around her follow her.
  void LateUpdate() override;

  // --- Run set-up (the stage controller) -------------------------------------------
  void Initialize() override;
  bool IsInitialized() const { return _initialized; }
  // Puts her at the node's position and lets her walk the floor's mesh.
  void SetPositionTransform(engine::Transform* node);
  // A floor begins: she stands idle, facing as `start` faces, with nothing
  // of the floor before carried over (its last step, the attack cycle it
  // was in), so a run resumed on this floor plays it as the uninterrupted
  // run does.
  void PrepareFloorStart(engine::Transform* start);
  void ResetStageStartTime();
  // Restores a suspended run (skills, counters, experience, hit points,
  // dress) from the save document's snapshot; nothing when none is marked.
  void ApplyPauseData();
  void ApplyPauseData(const SaveStagePauseData& data);
  void SetRandParam(uint64_t seed, uint32_t counter);
  uint32_t GetRandomCount() const;

  // --- State ----------------------------------------------------------------------
  // StageClear is an event: she stays Playing so she can walk to the goal.
  void ChangeState(State next);
  State CurrentState() const { return _currentState; }
  static const char* StateName(State state);
  // Accelerating and slowing floors, every physics step she stands on them.
  void OnStayGimmick(float slowRate);

  // --- Run counters ----------------------------------------------------------------
  bool StopTimer = false;  // true: the run's clock stands still
  float ClearTime() const { return _clearTime; }
  int32_t TotalDamage() const { return _totalDamage; }
  int32_t HealNum() const { return _healNum; }
  int32_t SkillResetNum = 0;  // re-draws left; 1 at the start of a run

  // --- IUpdateControl --------------------------------------------------------------
  void RegistManager() override;
  void UnRegistManager() override;
  void OnUpdate() override;
  void OnFixedUpdate() override {}
  void OnPause() override;
  void OnResume() override;

  // --- IHPHolder -------------------------------------------------------------------
  int32_t CurrentHp() const override;
  int32_t MaxHp() const override;
  int32_t DefaultMaxHp() const override;
  float HpBarHight() const override { return _isHpBarHightClear ? _currentHpBarHight : _hpBarHight; }
  bool DispHpText() const override { return true; }
  bool HpBarFlexible() const override { return true; }
  engine::Transform* GetTransform() override { return transform(); }
  // The one entry for every damage to her; returns what she finally took.
  int32_t OnDamage(int32_t damage, ElementTypes elemTypes, bool isCritical, engine::GameObject* attackerObj,
                   bool isChangeDamageState) override;
  void OnHeal(int32_t heal);
  // Every player bullet calls this after it damaged an enemy (heal on hit and kill).
  void OnHitEnemy(Bullet* bullet, EnemyBase* enemy);

  // --- Hit-point bar placement -----------------------------------------------------
  void SetHpBar(HPBar* hpBar) { _hpBar = hpBar; }
  HPBar* GetHpBar() const { return _hpBar; }
  void SetHpBarPosDefault() { _isHpBarHightClear = false; }
  void SetHpBarPosClear();
  // 0: the playing height, 1: the height after a floor is cleared.
  void SetHpBarHightRate(float rate);

  // --- Statistics ------------------------------------------------------------------
  PlayerParams* GetPlayerParams() const { return _playerParams.get(); }
  int32_t GetDefaultAttack() const;
  int32_t GetAttack(bool isCritical) const;
  int32_t Level() const;
  int32_t Exp() const;
  float MoveSpeed() const;
  // Adds experience, recomputes the level and re-applies the skill effects.
  void AddExp(int32_t exp);
  float BulletDuration() const override;

  // --- Skills ----------------------------------------------------------------------
  int32_t GetSkillLevel(SkillType skill) const;
  bool IsComboActive(ComboType combo) const;
  std::vector<SkillType> GetSkillLottery();
  std::vector<SkillType> GetSkillLotteryAngel(int num);
  std::vector<SkillType> GetSkillLotteryDevil();
  // Applies a chosen offer: a heal, or a level with its dress and effects.
  void GetSkill(SkillType skill);
  // Every acquired skill once per level, then HPHeal once per heal taken.
  std::vector<SkillType> GetedSkillList() const;
  // Circles, shields, drones and the enemy bullet slow-down follow the levels.
  void ApplySkillLevel();

  // --- Attack ----------------------------------------------------------------------
  EnemyBase* GetTargetEnemy() const;
  const engine::Vector3& Velocity() const { return velocity; }

  InvincibleController* GetInvincibleController() const { return _invincibleController.get(); }
  // The orbs, shields and drones her skills put around her.
  PlayerSkillObjects& GetSkillObjects() { return _skillObjects; }
  float GetCircleDistance() const { return _skillObjects.GetCircleDistance(); }
  float GetShiledDistance() const { return _skillObjects.GetShiledDistance(); }
  // A joystick of her own instead of the stage's (viewers and tests).
  void SetJoystick(engine::ui::Joystick* joystick) { _joystick = joystick; }
  bool IsFootWater() const { return _isFootWater; }
  // Footsteps played so far and the last one, for viewers and tests.
  int32_t FootSeCount() const { return _footSeCount; }
  SoundDefine::SeType LastFootSe() const { return _lastFootSe; }
  // Volleys fired so far.
  int32_t VolleyCount() const { return _volleyCount; }
  int32_t RebirthNum() const { return _rebirthNum; }
  bool IsBurning() const { return _burn.active; }

  // --- Per-instance settings -------------------------------------------------------
  float BULLET_POS_INTERVAL = 0.6f;  // units between the left and right emitters
  float _hpBarHight = 150;           // screen pixels above her while playing
  float _hpBarHightClear = 224;      // after a floor is cleared
  engine::Ref<engine::NavMeshAgent> _navAgent;
  engine::Ref<engine::GameObject> _healObj;
  engine::Ref<engine::GameObject> _footEffectObj;
  engine::Ref<ShieldComboController> _shieldCombo;

  int32_t PlayerOnDamageNum = 0;  // countdown of the damage voice
  int32_t PlayerAttackNum = 0;    // countdown of the attack voice

 private:
  // A cloned effect and the particle systems under it, found once.
  struct EffectSlot {
    engine::Ref<engine::GameObject> obj;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    void Set(engine::GameObject* go);
    void Play();
    void Show(bool visible);
  };
  // The burn the heroine carries after a fire hit.
  struct BurnInfo {
    bool active = false;
    float timer = 0;     // seconds left
    float interval = 0;  // seconds to the next tick
    int32_t damage = 0;
  };
  static constexpr float BURN_TIME = 2.0f;
  static constexpr float BURN_INTERVAL = 0.4f;
  static constexpr int32_t BURN_DAMAGE = 6;

  void CreateEmitters();
  void CreateEffects();
  engine::GameObject* CloneEffect(const char* path);
  engine::ui::Joystick* CurrentJoystick() const;

  // The frame step's parts, in their order.
  void UpdateElement(float dt);
  void UpdateMove();
  void UpdateFooter();
  void UpdateFootEffect();
  void UpdateFootSE();
  void UpdateBullet();

  void FireBullet(EnemyBase* target);
  void FireBulletInternal(engine::Transform* emitter, int32_t direction);
  void ClearTarget();

  void ApplyDamage(int32_t damage, bool isCritical, bool isMiss);
  void StartBurn();
  void OnInvincibleStateChange(int32_t state);
  PlayerDamageAttacker ResolveAttacker(engine::GameObject* attackerObj) const;

  // The heroine's bar, when the stage screen gave her one.
  void ShowDamage(int32_t damage, bool isCritical);
  void ShowMiss();
  void ShowHeal(int32_t heal);

  engine::Vector3 velocity;  // this frame's movement, units/s
  State _currentState = State::None;
  bool _initialized = false;
  std::shared_ptr<PlayerParams> _playerParams;
  std::unique_ptr<InvincibleController> _invincibleController;
  PlayerSkillObjects _skillObjects;
  HPBar* _hpBar = nullptr;
  float _currentHpBarHight = 150;
  bool _isHpBarHightClear = false;
  float _clearTime = 0;
  int32_t _totalDamage = 0;
  int32_t _healNum = 0;
  int32_t _rebirthNum = 0;
  float _prevAnimSpeed = 1;
  bool _registered = false;

  // Movement and feet.
  engine::Ref<engine::ui::Joystick> _joystick;  // a stick of her own (tests, viewers); else the stage's
  int32_t _moveSeIndex = 0;
  float _moveSeTimer = 0;
  bool _isFootEffect = false;
  bool _isFootWater = false;
  float _moveSlowRate = 1;
  int32_t _footSeCount = 0;
  SoundDefine::SeType _lastFootSe = SoundDefine::SeType::None;

  // Attack.
  EnemyBase* _targetEnemy = nullptr;
  engine::Ref<engine::Transform> _targetTransform;  // tells when the target's object is gone
  float _multiShotNormalizedTime = 0;
  std::array<bool, 32> _multiShotFlags{};
  size_t _multiShotFlagCount = 0;
  engine::Ref<engine::Transform> _leftLocator;
  engine::Ref<engine::Transform> _rightLocator;
  const MasterSkillEntity* _skillPlusForward = nullptr;
  const MasterSkillEntity* _skillMultiShot = nullptr;
  // The volley being fired.
  int32_t _volleyDamage = 0;
  bool _volleyCritical = false;
  bool _volleyPiercing = false;
  int32_t _volleyBounceEnemy = 0;
  int32_t _volleyBounceWall = 0;
  engine::Transform* _volleyHoming = nullptr;
  std::array<ElementType, 4> _volleyElems{};
  std::function<void(Bullet*, EnemyBase*)> _onHitEnemy;
  int32_t _volleyCount = 0;

  // Damage and heals.
  BurnInfo _burn;
  EffectSlot _hitNormalEffect;
  EffectSlot _healEffect;
  EffectSlot _firedEffect;
  EffectSlot _fireHitEffect;  // the only element with a hit effect of its own
  EffectSlot _invincibleObj;
  const MasterSkillEntity* _skillHealOnAttak = nullptr;
  const MasterSkillEntity* _skillHealOnKill = nullptr;
};

}  // namespace pomra
