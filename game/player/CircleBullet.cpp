/*
 * Damages enemies on contact, using the player's parameters, and at most once per cool time for
 * each enemy. Initialize supplies those parameters and hides the object, SetType chooses elements,
 * collider and visual, OnHit deals the damage and starts the enemy's cool time, and Update runs
 * that time down. Without the parameters OnHit does nothing.
 */
#include "game/player/CircleBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/frame/Utils.h"
#include "game/player/PlayerParams.h"
#include "game/player/PlayerSkillParams.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra {

void CircleBullet::Serialize(engine::Archive& ar) {
  ar("_objTable", _objTable)("_collisionNormal", _collisionNormal)("_collisionCombo", _collisionCombo);
}

void CircleBullet::Initialize(PlayerParams* params) {
  _player = params;
  SetVisible(false);
}

engine::GameObject* CircleBullet::Visual(ElementType elem) const {
  for (const auto& entry : _objTable.GetList())
    if (entry.Key == elem) return entry.Value.get();
  return nullptr;
}

void CircleBullet::SetVisible(bool visible) {
  gameObject()->SetActive(visible);
  ClearCoolTime();
}

void CircleBullet::SetSkillType(SkillType skill) { SetType(PlayerSkillParams::GetElemtType(skill)); }

void CircleBullet::SetType(ElementType elem) {
  if (engine::Collider* c = _collisionNormal.get()) c->set_enabled(false);
  if (engine::Collider* c = _collisionCombo.get()) c->set_enabled(false);
  // Max selects the combined form: the combo collider and all four elements at once, whose combo
  // rows GetDamage then applies one after another.
  if (elem == ElementType::Max) {
    if (engine::Collider* c = _collisionCombo.get()) c->set_enabled(true);
    _isCircleCombo = true;
    _elementTypes = {ElementType::Fire, ElementType::Ice, ElementType::Thunder, ElementType::Air};
    _elementCount = 4;
  } else {
    if (engine::Collider* c = _collisionNormal.get()) c->set_enabled(true);
    _elementTypes[0] = elem;
    _elementCount = 1;
  }
  for (const auto& entry : _objTable.GetList())
    if (engine::GameObject* obj = entry.Value.get()) obj->SetActive(entry.Key == elem);
}

float CircleBullet::CoolTime(EnemyBase* enemy) const {
  for (size_t i = 0; i < _coolTimeCount; ++i)
    if (_coolTimeKeys[i] == enemy) return _coolTimeValues[i];
  return 0;
}

void CircleBullet::Update() {
  const float dt = engine::Time::deltaTime();
  size_t kept = 0;
  // Packs the running entries to the front; kept never passes i, so nothing unread is overwritten.
  // With dt 0.1, times of 0.05 and 0.3 leave one entry of 0.2.
  for (size_t i = 0; i < _coolTimeCount; ++i) {
    float left = _coolTimeValues[i] - dt;
    if (left <= 0) continue;
    _coolTimeKeys[kept] = _coolTimeKeys[i];
    _coolTimeValues[kept] = left;
    ++kept;
  }
  _coolTimeCount = kept;
}

void CircleBullet::OnHit(engine::GameObject* obj) {
  if (!_player || !PlayerStageQuery::Get().IsPlayerPlaying() || !Utils::IsEnemy(obj)) return;
  EnemyBase* enemy = PlayerStageQuery::EnemyOf(obj);
  IHPHolder* hp = PlayerStageQuery::HpOf(enemy);
  // A full table refuses the hit: damage without a stored cool time could repeat on the very next
  // contact.
  if (!hp || CoolTime(enemy) > 0 || _coolTimeCount >= COOL_TIME_CAPACITY) return;
  hp->OnDamage(GetDamage(), GetElementTypes(), false, gameObject(), true);
  _coolTimeKeys[_coolTimeCount] = enemy;
  _coolTimeValues[_coolTimeCount] = COOL_TIME;
  ++_coolTimeCount;
}

// Active combo rows multiply in turn, so several of them compound. The talent bonuses come after
// and are figured from the default attack o, not from x, so the rows do not enlarge them, though
// the circle rate and DAMAGE_RATE do.
int CircleBullet::GetDamage() const {
  if (!_player) return 0;
  const int o = _player->GetDefaultAttack();
  int x = _player->GetAttack(false);
  for (ElementType e : GetElementTypes()) {
    ComboType combo = Utils::GetElementComboType(e);
    if (const MasterComboEntity* row = _player->GetComboData(combo); row && _player->IsComboActive(combo))
      x = row->MulValue(x);
  }
  x += _player->GetTalentPercentBonus(TalentType::DamageUpElement01, o);
  x += _player->GetTalentPercentBonus(TalentType::DamageUpCircle01, o);
  if (_isCircleCombo) x = Utils::MulFloat(x, CIRCLE_COMBO_DAMAGE_RATE);
  return static_cast<int>(static_cast<float>(x) * DAMAGE_RATE);
}

}  // namespace pomra
