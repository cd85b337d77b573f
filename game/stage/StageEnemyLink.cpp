#include "game/stage/StageEnemyLink.h"

#include "engine/core/GameObject.h"

namespace pomra {

// Until the enemy kinds are part of the game no object is an enemy.
EnemyBase* StageEnemyLink::EnemyOf(engine::GameObject* go) { return nullptr; }
engine::GameObject* StageEnemyLink::ObjectOf(EnemyBase* enemy) { return nullptr; }
int32_t StageEnemyLink::CurrentHp(const EnemyBase* enemy) { return 0; }
engine::Vector3 StageEnemyLink::Position(const EnemyBase* enemy) { return {}; }
engine::Transform* StageEnemyLink::TransformOf(EnemyBase* enemy) { return nullptr; }
bool StageEnemyLink::IsBoss(const EnemyBase* enemy) { return false; }
bool StageEnemyLink::IsDie(const EnemyBase* enemy) { return true; }
int32_t StageEnemyLink::HealDropPriority(const EnemyBase* enemy) { return 0; }
engine::Vector3 StageEnemyLink::TargetMarkerOffset(const EnemyBase* enemy) { return {}; }
void StageEnemyLink::OnCreate(EnemyBase* enemy, PlayerController* player) {}
void StageEnemyLink::SetHealValue(EnemyBase* enemy, int32_t value) {}
void StageEnemyLink::CollectMoney(EnemyBase* enemy) {}
void StageEnemyLink::Children(EnemyBase* enemy, std::vector<EnemyBase*>& out) {}
int32_t StageEnemyLink::OnDamage(EnemyBase* enemy, int32_t damage, ElementTypes elements, bool isCritical,
                                 engine::GameObject* attacker, bool isChangeDamageState) {
  return 0;
}

}  // namespace pomra
