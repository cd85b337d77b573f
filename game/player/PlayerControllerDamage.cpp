// Everything that hurts or heals the heroine: the damage chain, the extra
// life, reflection, the burn of fire hits, heals on hit and kill, and the
// invincibility skill's visible state.

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/enemy/EnemyBase.h"
#include "game/frame/GameDefine.h"
#include "game/frame/Utils.h"
#include "game/player/AttackerCards.h"
#include "game/player/Bullet.h"
#include "game/player/InvincibleController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerParams.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra {
namespace {

void PlaySe(SoundDefine::SeType se) {
  if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySe(se);
}

// The voice sounds on the first hit, then on every fifth.
constexpr int32_t VOICE_INTERVAL = 5;
// Frame steps of 1/30 s summed in floats land a hair past 0.4 s after 12
// frames; without this slack the tick would slip a frame each time and a
// burn would lose its last tick.
constexpr float BURN_SLACK = 1e-4f;

}  // namespace

PlayerDamageAttacker PlayerController::ResolveAttacker(engine::GameObject* attackerObj) const {
  using Kind = PlayerDamageFormula::AttackerKind;
  if (!attackerObj) return {Kind::None, nullptr};
  // The card the attacker left when it woke: an enemy names itself, an
  // enemy's shot or particle attack the enemy that fired it (reflection
  // strikes back at that one).
  const AttackerCards::Found card = AttackerCards::Read(attackerObj);
  if (card.kind != Kind::None) return {card.kind, PlayerStageQuery::HpOf(card.enemy)};
  if (attackerObj->CompareTag(Tags::ENEMY_BULLET)) return {Kind::EnemyBullet, nullptr};
  return {Kind::None, nullptr};
}

int32_t PlayerController::OnDamage(int32_t damage, ElementTypes elemTypes, bool isCritical,
                                   engine::GameObject* attackerObj, bool isChangeDamageState) {
  if (_currentState != State::Playing || !_playerParams) return 0;
  PlayerParams& params = *_playerParams;
  // Drawn before and whatever the invincibility: the run's draws stay in step.
  const bool avoided = params.LotteryAvoid();
  if (_invincibleController && _invincibleController->GetState() == InvincibleController::State::Enable) {
    PlaySe(SoundDefine::SeType::PlayerInvincible);
    damage = 0;
  } else if (avoided) {
    damage = 0;
  } else {
    _hitNormalEffect.Play();
    PlaySe(SoundDefine::SeType::PlayerDamage);
    bool fireHit = false;
    for (ElementType e : elemTypes)
      if (e == ElementType::Fire) {
        StartBurn();
        fireHit = true;
      }
    if (fireHit) _fireHitEffect.Play();
  }

  const bool attacking = GetAnimCurrent() == PlayerAnimController::States::Attack;
  const MasterSkillEntity* stance = params.GetSkillData(SkillType::ShieldUp);
  damage = PlayerDamageFormula::StanceDamage(damage, params.GetSkillLevel(SkillType::ShieldUp),
                                             stance ? stance->value : 1.0f, attacking);

  const PlayerDamageAttacker attacker = ResolveAttacker(attackerObj);
  if (damage >= 1)
    damage = PlayerDamageFormula::AfterDefence(damage, PlayerDamageFormula::Defence(params, attacker.first));

  ApplyDamage(damage, isCritical, avoided);

  if (params.GetSkillLevel(SkillType::Reflection) >= 1 && damage >= 1 && attacker.second &&
      attacker.second->CurrentHp() >= 1) {
    const MasterSkillEntity* reflection = params.GetSkillData(SkillType::Reflection);
    const int32_t back = PlayerDamageFormula::ReflectDamage(damage, reflection ? reflection->value : 0.0f);
    attacker.second->OnDamage(back, {}, false, gameObject(), true);
  }
  return damage;
}

void PlayerController::ApplyDamage(int32_t damage, bool isCritical, bool isMiss) {
  PlayerParams& params = *_playerParams;
  const int32_t h0 = params.GetCurrentHp();
  params.SubCurrentHp(damage);
  if (damage > 0 && h0 > 0) {
    ShowDamage(damage, isCritical);
    _totalDamage += damage;
  } else if (isMiss) {
    ShowMiss();
    PlaySe(SoundDefine::SeType::PlayerEvasion);
  }
  if (damage > 0 && _currentState != State::GameOver && !isMiss) {
    if (PlayerOnDamageNum <= 0) {
      PlayerOnDamageNum = VOICE_INTERVAL;
      PlaySe(SoundDefine::SeType::PlayerDamageVoice);
    }
    --PlayerOnDamageNum;
  }
  const int32_t lives = params.GetSkillLevel(SkillType::ExtraLife) + params.GetTalentNum(TalentType::ExtraLife01);
  if (params.GetCurrentHp() <= 0 && _rebirthNum < lives) {
    OnHeal(Utils::MulFloat(params.GetMaxHp(), EXTRA_LIFE_RATE));
    ++_rebirthNum;
  }
}

void PlayerController::OnHeal(int32_t heal) {
  if (!_playerParams) return;
  _playerParams->AddCurrentHp(heal);
  _healEffect.Play();
  ShowHeal(heal);
}

void PlayerController::StartBurn() {
  // A renewed burn starts its time and damage again but keeps its tick.
  if (!_burn.active) _burn.interval = BURN_INTERVAL;
  _burn.active = true;
  _burn.timer = BURN_TIME;
  _burn.damage = BURN_DAMAGE;
  _firedEffect.Play();
}

void PlayerController::UpdateElement(float dt) {
  if (!_burn.active) return;
  bool ended = false;
  _burn.timer -= dt;
  if (_burn.timer <= BURN_SLACK) {
    _firedEffect.Show(false);
    ended = true;
  }
  _burn.interval -= dt;
  if (_burn.interval <= BURN_SLACK) {
    PlaySe(SoundDefine::SeType::PlayerDamage);
    ApplyDamage(_burn.damage, false, false);
    _burn.interval = BURN_INTERVAL;
  }
  if (ended) _burn.active = false;
}

void PlayerController::OnHitEnemy(Bullet* bullet, EnemyBase* enemy) {
  if (!_playerParams || !bullet || !enemy) return;
  PlayerParams& params = *_playerParams;
  if (!_skillHealOnAttak) _skillHealOnAttak = params.GetSkillData(SkillType::HealOnAttack);
  if (!_skillHealOnKill) _skillHealOnKill = params.GetSkillData(SkillType::HealOnKill);
  const int32_t a = params.GetSkillLevel(SkillType::HealOnAttack);
  const int32_t k = params.GetSkillLevel(SkillType::HealOnKill);
  if (a == 0 && k == 0) return;
  IHPHolder* hp = PlayerStageQuery::HpOf(enemy);
  const bool killed = hp && hp->CurrentHp() <= 0;
  const int32_t heal = PlayerDamageFormula::HealOnHit(
      a, _skillHealOnAttak ? _skillHealOnAttak->value : 0.0f, k, _skillHealOnKill ? _skillHealOnKill->value : 0.0f,
      params.GetCurrentHp(), params.GetMaxHp(), bullet->TakeDamage(), killed, MAX_HEAL_VALUE);
  if (heal >= 1) OnHeal(heal + static_cast<int32_t>(params.GetHealBonus(static_cast<float>(heal))));
}

void PlayerController::OnInvincibleStateChange(int32_t state) {
  const bool on = state == static_cast<int32_t>(InvincibleController::State::Enable);
  ShieldComboController* shell = _shieldCombo.get();
  if (IsComboActive(ComboType::ShieldCombo)) {
    _invincibleObj.Show(false);
    if (shell) shell->SetEnable(on);
  } else {
    if (shell) shell->SetEnable(false);
    _invincibleObj.Show(on);
  }
}

}  // namespace pomra
