#include "game/player/PlayerController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/frame/UpdateManager.h"
#include "game/player/InvincibleController.h"

namespace pomra {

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

void PlayerController::Initialize() {
  PlayerControllerBase::Initialize();
  RegistManager();
  SkillResetNum = 1;
  _initialized = true;
}

void PlayerController::OnDestroy() { UnRegistManager(); }

void PlayerController::LateUpdate() { PlayerControllerBase::LateUpdate(); }

void PlayerController::SetPositionTransform(engine::Transform* node) {
  if (!node) return;
  transform()->set_position(node->position());
  if (engine::NavMeshAgent* agent = _navAgent.get()) agent->set_enabled(true);
}

void PlayerController::ResetStageStartTime() {}

void PlayerController::ApplyPauseData() {}
void PlayerController::ApplyPauseData(const SaveStagePauseData&) {}
void PlayerController::SetRandParam(uint64_t, uint32_t) {}
uint32_t PlayerController::GetRandomCount() const { return 0; }

void PlayerController::ChangeState(State next) {
  PlayIdle(false);
  engine::NavMeshAgent* agent = _navAgent.get();
  if (next == State::StageClear) {
    _isHpBarHightClear = true;
    _currentHpBarHight = _hpBarHight;
    next = State::Playing;
  } else if (next == State::GameOver) {
    PlayMotionPreset(DIE_PRESET, false);
    if (agent) agent->set_enabled(false);
  } else if (next == State::Playing) {
    if (agent) agent->set_enabled(true);
  } else if (agent) {
    agent->set_enabled(false);
  }
  _currentState = next;
  engine::Log::Info(std::string("character change state => ") + StateName(next));
}

void PlayerController::OnStayGimmick(float slowRate) { _moveSlowRate = slowRate; }

void PlayerController::RegistManager() {
  if (_registered) return;
  if (UpdateManager* m = UpdateManager::Instance()) {
    m->Regist(this);
    _registered = true;
  }
}

void PlayerController::UnRegistManager() {
  if (!_registered) return;
  _registered = false;
  if (UpdateManager::HasInstance()) UpdateManager::Instance()->UnRegist(this);
}

void PlayerController::OnUpdate() {
  if (!_initialized || _currentState != State::Playing) return;
  const float dt = engine::Time::deltaTime();
  UpdateAnim();
  if (!StopTimer) _clearTime += dt;
}

void PlayerController::OnPause() {
  _prevAnimSpeed = _animController ? _animController->GetSpeed() : 1.0f;
  if (_animController) _animController->SetSpeed(0);
}

void PlayerController::OnResume() {
  if (_animController) _animController->SetSpeed(_prevAnimSpeed);
}

int32_t PlayerController::CurrentHp() const { return 0; }
int32_t PlayerController::MaxHp() const { return 0; }
int32_t PlayerController::DefaultMaxHp() const { return 0; }

int32_t PlayerController::OnDamage(int32_t, ElementTypes, bool, engine::GameObject*, bool) {
  if (_currentState != State::Playing) return 0;
  return 0;
}

void PlayerController::OnHeal(int32_t) {}
void PlayerController::OnHitEnemy(Bullet*, EnemyBase*) {}

void PlayerController::SetHpBarPosClear() {
  _isHpBarHightClear = true;
  _currentHpBarHight = _hpBarHightClear;
}

void PlayerController::SetHpBarHightRate(float rate) {
  _currentHpBarHight = _hpBarHight + (_hpBarHightClear - _hpBarHight) * rate;
}

int32_t PlayerController::GetDefaultAttack() const { return 0; }
int32_t PlayerController::GetAttack(bool) const { return 0; }
int32_t PlayerController::Level() const { return 1; }
int32_t PlayerController::Exp() const { return 0; }
float PlayerController::MoveSpeed() const { return 0; }
void PlayerController::AddExp(int32_t) {}
float PlayerController::BulletDuration() const { return PlayerControllerBase::BulletDuration(); }

int32_t PlayerController::GetSkillLevel(SkillType) const { return 0; }
bool PlayerController::IsComboActive(ComboType) const { return false; }
std::vector<SkillType> PlayerController::GetSkillLottery() {
  return {SkillType::HPHeal, SkillType::HPHeal, SkillType::HPHeal};
}
std::vector<SkillType> PlayerController::GetSkillLotteryAngel(int num) {
  return std::vector<SkillType>(static_cast<size_t>(num > 0 ? num : 0), SkillType::HPHeal);
}
std::vector<SkillType> PlayerController::GetSkillLotteryDevil() { return {SkillType::HPHeal}; }
void PlayerController::GetSkill(SkillType skill) {
  if (skill == SkillType::HPHeal) ++_healNum;
}
std::vector<SkillType> PlayerController::GetedSkillList() const {
  return std::vector<SkillType>(static_cast<size_t>(_healNum), SkillType::HPHeal);
}
void PlayerController::ApplySkillLevel() {}

EnemyBase* PlayerController::GetTargetEnemy() const { return nullptr; }

}  // namespace pomra
