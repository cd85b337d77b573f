/*
 * Joins the assembled model to its animator and passes motion, dress and face requests on to the
 * two wrappers. Initialize creates both; until then the null checks turn requests into no-ops and
 * queries into fallback values. A preset name is looked up in the master data, which gives a body
 * motion for PlayAnim and a face for the model.
 */
#include "game/player/PlayerControllerBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/data/MasterDataManager.h"

namespace pomra {

PlayerControllerBase::PlayerControllerBase() = default;
PlayerControllerBase::~PlayerControllerBase() = default;

void PlayerControllerBase::Serialize(engine::Archive& ar) {
  ar("_runAnimSpeed", _runAnimSpeed)("_playerAvatar", _playerAvatar)("_modelRoot", _modelRoot);
}

void PlayerControllerBase::Initialize() {
  engine::Transform* root = _modelRoot.get() ? _modelRoot.get() : transform();
  // The model must come first, because the animation wrapper is built on the body animator it
  // supplies.
  _modelController = std::make_unique<PlayerModelController>(root, _playerAvatar, 0, 1, 1, 1, 1);
  _animController = std::make_unique<PlayerAnimController>(_modelController->GetBodyAnimator());
  PlayIdle(false);
}

// Virtual, so PlayAnim times the attack by a subclass's interval. Without master data one cycle
// lasts half a second.
float PlayerControllerBase::BulletDuration() const {
  MasterDataManager* m = MasterDataManager::Instance();
  return m ? m->playerParams.DefaultBulletDurationSec : 0.5f;
}

void PlayerControllerBase::PlayIdle(bool crossFade) { PlayMotionPreset(IDLE_PRESET, crossFade); }

void PlayerControllerBase::RestartIdle() {
  if (_animController) _animController->Restart(PlayerAnimController::States::Idle);
}

void PlayerControllerBase::PlayMotionPreset(const std::string& presetName, bool crossFade) {
  MasterDataManager* m = MasterDataManager::Instance();
  const MasterPlayerMotionPresetEntity* row = m ? m->playerMotionPreset.Get(presetName) : nullptr;
  if (!row) return;
  PlayAnim(row->GetBodyMotion<PlayerAnimController::States>(), crossFade);
  SetFace(row->facialPreset);
}

void PlayerControllerBase::PlayAnim(PlayerAnimController::States state, bool crossFade) {
  if (!_animController) return;
  using States = PlayerAnimController::States;
  // Speed is set again on every request, so states other than run and attack return to 1 and a
  // changed firing interval takes effect at the next attack request.
  float speed = 1;
  if (state == States::Run) {
    speed = _runAnimSpeed;
  } else if (state == States::Attack) {
    // One attack cycle per firing interval; a broken interval plays at 1.
    const float d = BulletDuration();
    // An interval of 0.5 s gives speed 2, 0.25 s gives 4.
    speed = d > 0 ? 1.0f / d : 1.0f;
  }
  _animController->SetSpeed(speed);
  _animController->Play(state, crossFade);
}

// UpdateBullet keeps only the fraction as its place in the attack cycle: 2.25 means a quarter into
// it.
float PlayerControllerBase::GetAnimNormalizedTime() const {
  return _animController ? _animController->NormalizedTime() : 0.0f;
}

PlayerAnimController::States PlayerControllerBase::GetAnimState() const {
  return _animController ? _animController->AnimState() : PlayerAnimController::States::None;
}

PlayerAnimController::States PlayerControllerBase::GetAnimCurrent() const {
  return _animController ? _animController->Current() : PlayerAnimController::States::None;
}

void PlayerControllerBase::UpdateAnim() {
  if (_animController) _animController->UpdateState();
}

std::array<int, 5> PlayerControllerBase::ApplySkillDress(SkillType skill) {
  return _modelController ? _modelController->OnSkillGet(skill) : std::array<int, 5>{};
}

void PlayerControllerBase::ChangeParts(ModelParts parts, int id) {
  if (_modelController) _modelController->CreateParts(parts, id);
}

int PlayerControllerBase::GetPartsId(ModelParts parts) const {
  return _modelController ? _modelController->GetParts(parts) : -1;
}

int PlayerControllerBase::SameDressTypeNum() {
  // The map is a member and keeps its entries between calls, so old counts would add to the new
  // ones.
  _partsNumDic.clear();
  int result = 0;
  for (ModelParts parts : ClearRankTargetParts) {
    // A new id starts at zero. Ids 3, 3 and 5 leave counts of 2 and 1, so the result is 2.
    int& n = _partsNumDic[GetPartsId(parts)];
    ++n;
    if (n > result) result = n;
  }
  engine::Log::Info("dress num = " + std::to_string(result));
  return result;
}

void PlayerControllerBase::OverwriteOutlineWidth(float width) {
  if (_modelController) _modelController->OverwriteOutlineWidth(width);
}

engine::SkinnedMeshRenderer* PlayerControllerBase::GetFaceSkinMesh() const {
  return _modelController ? _modelController->GetFaceSkinMesh() : nullptr;
}

void PlayerControllerBase::SetFace(const std::string& presetName) {
  if (_modelController) _modelController->SetFace(presetName);
}

void PlayerControllerBase::LateUpdate() {
  if (_modelController) _modelController->BoneUpdate();
}

}  // namespace pomra
