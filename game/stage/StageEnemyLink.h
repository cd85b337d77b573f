#pragma once
// What the stage asks of an enemy, in one place: the run keeps its enemies
// as EnemyBase and polls them (there are no death messages).

#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/frame/IHPHolder.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pomra {

class EnemyBase;
class HPBar;
class PlayerController;

struct StageEnemyLink {
  static EnemyBase* EnemyOf(engine::GameObject* go);
  static engine::GameObject* ObjectOf(EnemyBase* enemy);
  static int32_t CurrentHp(const EnemyBase* enemy);
  static engine::Vector3 Position(const EnemyBase* enemy);
  static engine::Transform* TransformOf(EnemyBase* enemy);
  static bool IsBoss(const EnemyBase* enemy);
  static bool IsDie(const EnemyBase* enemy);
  static int32_t HealDropPriority(const EnemyBase* enemy);
  static engine::Vector3 TargetMarkerOffset(const EnemyBase* enemy);
  static void OnCreate(EnemyBase* enemy, PlayerController* player);
  static void SetHealValue(EnemyBase* enemy, int32_t value);
  static void CollectMoney(EnemyBase* enemy);
  // The children a splitting kind carries (hidden until it splits), in order.
  static std::span<const engine::Ref<EnemyBase>> Children(const EnemyBase* enemy);
  static int32_t OnDamage(EnemyBase* enemy, int32_t damage, ElementTypes elements, bool isCritical,
                          engine::GameObject* attacker, bool isChangeDamageState);
};

}  // namespace pomra
