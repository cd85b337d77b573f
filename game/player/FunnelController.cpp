/*
 * Times the drone's shots, picks its elemental look and turns its body. Initialize has to come
 * before SetSkillType, because the skill row is looked up through the player. OnUpdate counts
 * down, fires the laser and chooses what to look at; LateUpdate then turns the root node found by
 * SetSkillType toward that target.
 */
#include "game/player/FunnelController.h"

#include "engine/core/GameObject.h"
#include "game/frame/Utils.h"
#include "game/player/PlayerParams.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra {

void FunnelController::Serialize(engine::Archive& ar) {
  ar("_defaultInterval", _defaultInterval)("_comboInterval", _comboInterval)("_laser", _laser)("_objTable",
                                                                                                _objTable)(
      "_lookRotationOffset", _lookRotationOffset);
}

void FunnelController::Initialize(PlayerParams* params) {
  _player = params;
  if (Laser* laser = _laser.get()) laser->Initialize(transform());
  // Starts with a full interval, so the first shot has to wait; the visuals stay hidden until
  // SetSkillType shows one.
  _coolTime = Interval();
  for (const auto& entry : _objTable.GetList())
    if (engine::GameObject* obj = entry.Value.get()) obj->SetActive(false);
}

float FunnelController::Interval() const {
  return _player && _player->IsComboActive(ComboType::SubWeaponCombo) ? _comboInterval : _defaultInterval;
}

void FunnelController::SetVisible(bool visible) {
  _visible = visible;
  gameObject()->SetActive(visible);
}

void FunnelController::SetSkillType(SkillType skill) {
  _skillData = _player ? _player->GetSkillData(skill) : nullptr;
  switch (skill) {
    case SkillType::SubIce:
      _elem = ElementType::Ice;
      break;
    case SkillType::SubThunder:
      _elem = ElementType::Thunder;
      break;
    case SkillType::SubAir:
      _elem = ElementType::Air;
      break;
    default:
      _elem = ElementType::Fire;
      break;
  }
  for (const auto& entry : _objTable.GetList()) {
    engine::GameObject* obj = entry.Value.get();
    if (!obj) continue;
    obj->SetActive(entry.Key == _elem);
    if (entry.Key != _elem) continue;
    // The beam now starts at the visible model instead of the owner set in Initialize.
    if (Laser* laser = _laser.get()) laser->SetOwner(obj->transform());
    _animator = obj->GetComponentInChildren<engine::Animator>(true);
    _rootTransform = obj->transform()->FindDeep(ROOT_NODE);
  }
}

void FunnelController::OnUpdate(float dt) {
  Laser* laser = _laser.get();
  _coolTime -= dt;
  if (_coolTime <= 0) {
    _coolTime = Interval();
    // The interval was restarted above, so a successful shot keeps it, while a failed one sets the
    // timer back to 0 below.
    if (laser && laser->Fire(GetDamage(), _elem)) {
      if (engine::Animator* animator = _animator.get()) animator->SetTrigger(FIRE_TRIGGER);
      // This is the enemy the ray struck, which need not be the nearest one.
      _lookAtTarget = laser->Target();
      // Sets the beam's end points in the frame of the shot.
      laser->OnUpdate();
      return;
    }
    // Nobody in sight: try again next frame.
    _coolTime = 0;
  }
  // While a beam is showing, the drone keeps looking at the enemy it struck; otherwise it follows
  // the nearest.
  if (!laser || !laser->IsFire())
    if (engine::Transform* nearest = PlayerStageQuery::TransformOf(PlayerStageQuery::FindNearestEnemy()))
      _lookAtTarget = nearest;
  if (laser) laser->OnUpdate();
}

void FunnelController::LateUpdate() {
  engine::Transform* target = _lookAtTarget.get();
  engine::Transform* root = _rootTransform.get();
  if (!target || !root) return;
  root->LookAt(target->position());
  // The offset is applied as y, then z, then x; rotations do not commute, so another order would
  // give another pose.
  root->set_localRotation(root->localRotation() * engine::Quaternion::Euler(0, _lookRotationOffset.y, 0) *
                          engine::Quaternion::Euler(0, 0, _lookRotationOffset.z) *
                          engine::Quaternion::Euler(_lookRotationOffset.x, 0, 0));
}

int FunnelController::GetDamage() const {
  if (!_player || !_skillData) return 0;
  const int a = _player->GetAttack(false);
  // The cast drops the fraction: a value of 0.5 and an attack of 101 give 50.
  int d = static_cast<int>(_skillData->value * static_cast<float>(a));
  ComboType combo = Utils::GetElementComboType(_elem);
  if (const MasterComboEntity* row = _player->GetComboData(combo); row && _player->IsComboActive(combo))
    d = row->MulValue(d);
  // Added after the combo and taken from the default attack, so the combo does not multiply this
  // bonus.
  d += _player->GetTalentPercentBonus(TalentType::DamageUpElement01, _player->GetDefaultAttack());
  return d;
}

}  // namespace pomra
