/*
 * Runs the heroine on a stage and ties her parameters to movement, shots, skill objects, effects
 * and invincibility. Initialize builds these parts and registers her for updates; OnUpdate then
 * works through one frame in a fixed order, but only in the Playing state. New skills and
 * experience go into PlayerParams first, and ApplySkillLevel then passes the levels on to the
 * objects around her. Until Initialize has made the parameters, the getters answer with fallback
 * values.
 */
#include "game/player/PlayerController.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/GameDefine.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/UpdateManager.h"
#include "game/player/InvincibleController.h"
#include "game/player/PlayerParams.h"
#include "game/player/PlayerStageQuery.h"
#include "game/stage/StageController.h"

namespace pomra {

// Defaulted here, where InvincibleController is a complete type, which the smart pointer holding
// it needs in order to delete it.
PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

void PlayerController::Serialize(engine::Archive& ar) {
  PlayerControllerBase::Serialize(ar);
  ar("BULLET_POS_INTERVAL", BULLET_POS_INTERVAL)("_hpBarHight", _hpBarHight)("_hpBarHightClear", _hpBarHightClear)(
      "_navAgent", _navAgent)("_healObj", _healObj)("_footEffectObj", _footEffectObj)("_shieldCombo", _shieldCombo);
}

const char* PlayerController::StateName(State state) {
  switch (state) {
    case State::None:
      return "None";
    case State::Playing:
      return "Playing";
    case State::Stop:
      return "Stop";
    case State::GameOver:
      return "GameOver";
    case State::StageClear:
      return "StageClear";
    case State::Clear:
      return "Clear";
  }
  return "None";
}

// --- Run set-up ----------------------------------------------------------------------

void PlayerController::Initialize() {
  PlayerControllerBase::Initialize();
  // Made before the parts below, because the skill objects and the invincibility controller are
  // handed its raw pointer. Replacing it later would leave them with the old one.
  _playerParams = std::make_shared<PlayerParams>();
  _playerParams->ApplyExp();

  if (MasterDataManager* m = MasterDataManager::Instance())
    if (const MasterSkillEntity* multi = m->skill.Get(SkillType::MultiShot)) {
      const int maxLevel = multi->maxLevel > 0 ? multi->maxLevel : 0;
      // Spreads the volleys evenly inside one attack cycle: a maximum level of 2 gives a step of
      // 0.25 and three flags, for volleys at 0.25, 0.5 and 0.75. The + 2 keeps the last volley
      // short of the cycle's end.
      _multiShotNormalizedTime = 1.0f / static_cast<float>(maxLevel + 2);
      _multiShotFlagCount = std::min(static_cast<size_t>(maxLevel + 1), _multiShotFlags.size());
    }
  _multiShotFlags.fill(false);

  // The side emitters and the skill objects exist only on a stage, so other code has to check
  // IsInitialized before using the latter.
  if (StageController::HasInstance()) {
    CreateEmitters();
    _skillObjects.Initialize(_playerParams.get());
  }
  CreateEffects();
  _invincibleController = std::make_unique<InvincibleController>(
      _playerParams.get(), [this](InvincibleController::State s) { OnInvincibleStateChange(static_cast<int32_t>(s)); });
  if (ShieldComboController* shell = _shieldCombo.get()) {
    shell->Initialize(this);
    shell->SetEnable(false);
  }
  _onHitEnemy = [this](Bullet* bullet, EnemyBase* enemy) { OnHitEnemy(bullet, enemy); };

  RegistManager();
  ApplySkillLevel();
  SkillResetNum = GameDefine::SKILL_RESET_NUM;
  // Set last, since OnUpdate uses _playerParams without a null check and relies on this flag.
  _initialized = true;
}

void PlayerController::CreateEmitters() {
  auto make = [this](const char* name, float x) {
    engine::GameObject* go = engine::World::Get().CreateGameObject(name, transform());
    go->transform()->set_localPosition({x, 0, 0});
    go->transform()->set_localRotation(engine::Quaternion::identity());
    return go->transform();
  };
  // The two emitters stand half an interval to each side of her, so the distance between them is
  // exactly BULLET_POS_INTERVAL.
  _leftLocator = make("left", -0.5f * BULLET_POS_INTERVAL);
  _rightLocator = make("right", 0.5f * BULLET_POS_INTERVAL);
}

engine::GameObject* PlayerController::CloneEffect(const char* path) {
  auto tmpl = ResourceManager::Load<engine::Template>(path);
  // The effects are decoration: a missing one leaves the hit without it.
  return tmpl ? tmpl->Instantiate(transform()) : nullptr;
}

void PlayerController::CreateEffects() {
  _hitNormalEffect.Set(CloneEffect(HIT_NORMAL_EFFECT));
  _healEffect.Set(_healObj.get());
  _firedEffect.Set(CloneEffect(ELEMENT_FIRED_EFFECT));
  _fireHitEffect.Set(CloneEffect(HIT_FIRE_EFFECT));
  _invincibleObj.Set(CloneEffect(INVINCIBLE_EFFECT));
  _firedEffect.Show(false);
  _fireHitEffect.Show(false);
  _invincibleObj.Show(false);
}

// Replaces the slot's object and forgets the particle systems of the old one. A null object leaves
// an empty slot, on which Show and Play do nothing.
void PlayerController::EffectSlot::Set(engine::GameObject* go) {
  obj = go;
  particles.clear();
  if (!go) return;
  std::vector<engine::ParticleSystem*> found;
  go->GetComponentsInChildren(found, true);
  for (engine::ParticleSystem* p : found) {
    // Stopped at once, so that nothing plays before Play is called.
    p->Stop();
    particles.emplace_back(p);
  }
}

void PlayerController::EffectSlot::Show(bool visible) {
  if (engine::GameObject* go = obj.get()) go->SetActive(visible);
}

void PlayerController::EffectSlot::Play() {
  engine::GameObject* go = obj.get();
  if (!go) return;
  go->SetActive(true);
  // The list already holds the systems of the children, so each one is started on its own.
  for (auto& p : particles)
    if (engine::ParticleSystem* ps = p.get()) ps->Play(false);
}

void PlayerController::OnDestroy() { UnRegistManager(); }

void PlayerController::LateUpdate() {
  PlayerControllerBase::LateUpdate();
  // Done after the base class's late update, so the skill objects follow the position she has at
  // the end of it.
  if (_skillObjects.IsInitialized()) _skillObjects.FollowPlayer(transform()->position());
}

// The old target is dropped because it belongs to the place she leaves. The transform is set
// directly too, so the move also works without an agent.
void PlayerController::SetPositionTransform(engine::Transform* node) {
  if (!node) return;
  ClearTarget();
  transform()->set_position(node->position());
  if (engine::NavMeshAgent* agent = _navAgent.get()) {
    // ChangeState may have switched the agent off, so it is enabled before the warp.
    agent->set_enabled(true);
    agent->Warp(node->position());
  }
}

void PlayerController::PrepareFloorStart(engine::Transform* start) {
  if (start) transform()->set_rotation(start->rotation());
  velocity = {};
  // A flag still set from the last floor would hold back its volley until the cycle position fell
  // below that volley's step again.
  _multiShotFlags.fill(false);
  RestartIdle();
}

void PlayerController::ResetStageStartTime() {
  if (_playerParams) _playerParams->ResetStageStartTime();
}

void PlayerController::ApplyPauseData() { ApplyPauseData(SaveDataManager::Data().StagePause); }

void PlayerController::ApplyPauseData(const SaveStagePauseData& data) {
  // Without a paused run in the data, nothing of the fresh set-up is touched.
  if (!data.IsPaused() || !_playerParams) return;
  _playerParams->ApplyPauseData(data);
  _clearTime = data.Time;
  _totalDamage = data.Damage;
  _healNum = data.HealNum;
  SkillResetNum = data.SkillResetNum;
  // Has to follow the restored parameters, from which the skill levels come.
  ApplySkillLevel();
  ChangeParts(ModelParts::Hair, data.ModelHair);
  ChangeParts(ModelParts::Top, data.ModelTop);
  ChangeParts(ModelParts::Bottom, data.ModelBottom);
  ChangeParts(ModelParts::Gun, data.ModelGun);
}

void PlayerController::SetRandParam(uint64_t seed, uint32_t counter) {
  if (_playerParams) _playerParams->SetRandParam(seed, counter);
}

uint32_t PlayerController::GetRandomCount() const { return _playerParams ? _playerParams->GetRandomCount() : 0; }

// --- State ---------------------------------------------------------------------------

void PlayerController::ChangeState(State next) {
  PlayIdle(false);
  engine::NavMeshAgent* agent = _navAgent.get();
  // StageClear is never stored: after its own steps it becomes Playing, so OnUpdate goes on and
  // she can still move on the cleared floor. The agent is left as it was.
  if (next == State::StageClear) {
    if (_skillObjects.IsInitialized()) _skillObjects.CircleClearCoolTime();
    PlayIdle(false);
    _isHpBarHightClear = true;
    _currentHpBarHight = _hpBarHight;
    if (engine::GameObject* heal = _healObj.get()) heal->SetActive(false);
    next = State::Playing;
  } else if (next == State::GameOver) {
    PlayMotionPreset(DIE_PRESET, false);
    if (agent) agent->set_enabled(false);
  } else if (next == State::Playing) {
    if (agent) agent->set_enabled(true);
  } else if (agent) {
    agent->set_enabled(false);
  }
  // Tested after the rewrite above, so clearing a stage does not drop the target here.
  if (next != State::Playing) ClearTarget();
  _currentState = next;
  engine::Log::Info(std::string("character change state => ") + StateName(next));
}

void PlayerController::OnStayGimmick(float slowRate) { _moveSlowRate = slowRate; }

// --- Update loop ---------------------------------------------------------------------

void PlayerController::RegistManager() {
  // Registers once only. If there is no manager yet the flag stays false, and a later call can try
  // again.
  if (_registered) return;
  if (UpdateManager* m = UpdateManager::Instance()) {
    m->Regist(this);
    _registered = true;
  }
}

void PlayerController::UnRegistManager() {
  if (!_registered) return;
  _registered = false;
  // The manager may be gone before she is destroyed; the flag is already cleared by then, so a
  // second call does nothing.
  if (UpdateManager::HasInstance()) UpdateManager::Instance()->UnRegist(this);
}

void PlayerController::OnUpdate() {
  if (!_initialized || _currentState != State::Playing) return;
  const float dt = engine::Time::deltaTime();
  // The stage time moves on first, ahead of the other steps of the frame.
  _playerParams->UpdateStageTime(dt);
  UpdateElement(dt);
  UpdateMove();
  UpdateFooter();
  UpdateFootEffect();
  UpdateFootSE();
  UpdateBullet();
  UpdateAnim();
  if (_skillObjects.IsInitialized()) _skillObjects.OnUpdate(dt);
  if (_invincibleController) _invincibleController->OnUpdate(dt);
  // StopTimer holds only the clear time; the stage time in the parameters keeps running.
  if (!StopTimer) _clearTime += dt;
}

void PlayerController::OnPause() {
  // Keeps the speed of the moment for OnResume, which would otherwise lose a speed other than 1.
  _prevAnimSpeed = _animController ? _animController->GetSpeed() : 1.0f;
  if (_animController) _animController->SetSpeed(0);
}

void PlayerController::OnResume() {
  if (_animController) _animController->SetSpeed(_prevAnimSpeed);
}

// --- Hit points and bar --------------------------------------------------------------

int32_t PlayerController::CurrentHp() const { return _playerParams ? _playerParams->GetCurrentHp() : 0; }
int32_t PlayerController::MaxHp() const { return _playerParams ? _playerParams->GetMaxHp() : 0; }
int32_t PlayerController::DefaultMaxHp() const { return _playerParams ? _playerParams->DefaultMaxHp() : 0; }

void PlayerController::SetHpBarPosClear() {
  _isHpBarHightClear = true;
  _currentHpBarHight = _hpBarHightClear;
}

void PlayerController::SetHpBarHightRate(float rate) {
  // Rate 0 is the normal height and 1 the cleared one: heights 2 and 3 at rate 0.25 give 2.25. The
  // rate is not clamped.
  _currentHpBarHight = _hpBarHight + (_hpBarHightClear - _hpBarHight) * rate;
}

// --- Statistics ----------------------------------------------------------------------

int32_t PlayerController::GetDefaultAttack() const { return _playerParams ? _playerParams->GetDefaultAttack() : 0; }
int32_t PlayerController::GetAttack(bool isCritical) const {
  return _playerParams ? _playerParams->GetAttack(isCritical) : 0;
}
int32_t PlayerController::Level() const { return _playerParams ? _playerParams->GetLevel() : 1; }
int32_t PlayerController::Exp() const { return _playerParams ? _playerParams->GetExp() : 0; }
float PlayerController::MoveSpeed() const { return _playerParams ? _playerParams->GetMoveSpeed() : 0.0f; }

void PlayerController::AddExp(int32_t exp) {
  if (!_playerParams) return;
  _playerParams->AddExp(exp);
  // The experience is added before it is applied, and the skill objects are refreshed last so that
  // they read the new state.
  _playerParams->ApplyExp();
  ApplySkillLevel();
}

float PlayerController::BulletDuration() const {
  return _playerParams ? _playerParams->GetBulletDuration() : PlayerControllerBase::BulletDuration();
}

// --- Skills --------------------------------------------------------------------------

int32_t PlayerController::GetSkillLevel(SkillType skill) const {
  return _playerParams ? _playerParams->GetSkillLevel(skill) : 0;
}

bool PlayerController::IsComboActive(ComboType combo) const {
  return _playerParams && _playerParams->IsComboActive(combo);
}

std::vector<SkillType> PlayerController::GetSkillLottery() {
  // Without parameters the answer is heals, as many as the lottery is asked for.
  return _playerParams ? _playerParams->GetSkillLottery(3) : std::vector<SkillType>(3, SkillType::HPHeal);
}

std::vector<SkillType> PlayerController::GetSkillLotteryAngel(int num) {
  if (_playerParams) return _playerParams->GetSkillLotteryAngel(num);
  // A negative count becomes 0, because cast to size_t it would ask for an enormous list.
  return std::vector<SkillType>(static_cast<size_t>(num > 0 ? num : 0), SkillType::HPHeal);
}

std::vector<SkillType> PlayerController::GetSkillLotteryDevil() {
  return _playerParams ? _playerParams->GetSkillLotteryDevil(1) : std::vector<SkillType>{SkillType::HPHeal};
}

void PlayerController::GetSkill(SkillType skill) {
  if (!_playerParams) return;
  // A heal works at once and raises no skill level. It is only counted in _healNum, from which
  // GetedSkillList adds it back.
  if (skill == SkillType::HPHeal) {
    ++_healNum;
    OnHeal(_playerParams->GetSkillHealHp());
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySe(SoundDefine::SeType::Heal);
    return;
  }
  // The level goes up before the two calls below, since ApplySkillLevel passes on what the
  // parameters hold.
  _playerParams->AddSkillLevel(skill, 1);
  ApplySkillDress(skill);
  ApplySkillLevel();
}

std::vector<SkillType> PlayerController::GetedSkillList() const {
  std::vector<SkillType> list = _playerParams ? _playerParams->GetedSkillList() : std::vector<SkillType>{};
  // One entry per heal taken: two heals add HPHeal twice, behind the other skills.
  list.insert(list.end(), static_cast<size_t>(_healNum), SkillType::HPHeal);
  return list;
}

void PlayerController::ApplySkillLevel() {
  // Off a stage (menus) there is nothing around her to follow the levels.
  if (!_playerParams || !StageController::HasInstance() || !_skillObjects.IsInitialized()) return;
  _skillObjects.ApplySkillLevel();
}

}  // namespace pomra
