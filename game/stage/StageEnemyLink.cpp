/*
 * Stateless forwarding between the stage code and EnemyBase: callers pass enemy pointers through
 * here and need only this header, not the enemy's own. Each call checks its pointer first and
 * answers null with a neutral value, such as zero hit points or an empty child list, so the
 * floor's loops can use the results without checks of their own. Creation is the one step that
 * also involves the HUD.
 */
#include "game/stage/StageEnemyLink.h"

#include "engine/core/GameObject.h"
#include "engine/render/CameraComponent.h"
#include "game/enemy/EnemyBase.h"
#include "game/stage/StageController.h"
#include "game/ui/hud/StageUI.h"

namespace pomra {

EnemyBase* StageEnemyLink::EnemyOf(engine::GameObject* go) { return go ? go->GetComponent<EnemyBase>() : nullptr; }
engine::GameObject* StageEnemyLink::ObjectOf(EnemyBase* enemy) { return enemy ? enemy->gameObject() : nullptr; }
int32_t StageEnemyLink::CurrentHp(const EnemyBase* enemy) { return enemy ? enemy->CurrentHp() : 0; }
engine::Vector3 StageEnemyLink::Position(const EnemyBase* enemy) {
  return enemy ? enemy->transform()->position() : engine::Vector3{};
}
engine::Transform* StageEnemyLink::TransformOf(EnemyBase* enemy) { return enemy ? enemy->transform() : nullptr; }
bool StageEnemyLink::IsBoss(const EnemyBase* enemy) {
  return enemy && enemy->GetEnemyType() == EnemyBase::EnemyType::Boss;
}
// Reads the enemy's state, not its hit points, and a null enemy counts as dead.
bool StageEnemyLink::IsDie(const EnemyBase* enemy) { return !enemy || enemy->GetState() == EnemyBase::State::Die; }
int32_t StageEnemyLink::HealDropPriority(const EnemyBase* enemy) { return enemy ? enemy->HEAL_DROP_PRIORITY : 0; }
engine::Vector3 StageEnemyLink::TargetMarkerOffset(const EnemyBase* enemy) {
  return enemy ? enemy->GetTargetMarkerOffset() : engine::Vector3{};
}

// The HP bar is made first because the enemy receives it in its own set-up. Without a HUD the
// enemy is still set up, with a null bar.
void StageEnemyLink::OnCreate(EnemyBase* enemy, PlayerController* player) {
  if (!enemy) return;
  HPBar* bar = nullptr;
  if (StageUI::HasInstance()) bar = StageUI::Instance()->CreateHpBar(engine::Camera::main(), enemy);
  enemy->OnCreate(player, bar);
}

void StageEnemyLink::SetHealValue(EnemyBase* enemy, int32_t value) {
  if (enemy) enemy->SetHealValue(value);
}
void StageEnemyLink::CollectMoney(EnemyBase* enemy) {
  if (enemy) enemy->CollectMoney();
}
// The span is a view and owns nothing.
std::span<const engine::Ref<EnemyBase>> StageEnemyLink::Children(const EnemyBase* enemy) {
  return enemy ? enemy->GetChildList() : std::span<const engine::Ref<EnemyBase>>{};
}
int32_t StageEnemyLink::OnDamage(EnemyBase* enemy, int32_t damage, ElementTypes elements, bool isCritical,
                                 engine::GameObject* attacker, bool isChangeDamageState) {
  return enemy ? enemy->OnDamage(damage, elements, isCritical, attacker, isChangeDamageState) : 0;
}

}  // namespace pomra
