#pragma once
// The numbers of the damage the heroine takes and the heals her hits bring,
// apart from any object so each rule can be checked alone.

#include <cstdint>

namespace pomra {

class PlayerParams;

class PlayerDamageFormula {
 public:
  // What dealt a hit, as the reduction talents and reflection see it.
  enum class AttackerKind : int32_t { None = 0, Enemy = 1, EnemyBullet = 2 };

  // The attack stance: standing and shooting with the skill, a hit of at
  // least 1 is cut to the skill's factor of it.
  static int32_t StanceDamage(int32_t damage, int32_t shieldUpLevel, float shieldUpValue, bool attacking);
  // Defence plus the reduction talents of the attacker's kind (each owned
  // talent counts its copies times its value).
  static int32_t Defence(const PlayerParams& params, AttackerKind kind);
  // damage − defence, never below 0.
  static int32_t AfterDefence(int32_t damage, int32_t defence) { return damage - defence > 0 ? damage - defence : 0; }
  // The share of a hit reflected back at the attacker.
  static int32_t ReflectDamage(int32_t damage, float reflectionValue);
  // Heal of one bullet hit before the heal bonus: per level of heal on hit,
  // (2 − 2 × hp / maxHp) × damage dealt / value, at most maxHealValue; per
  // level of heal on kill, value percent of the maximum when the hit killed.
  static int32_t HealOnHit(int32_t attackLevel, float attackValue, int32_t killLevel, float killValue,
                           int32_t currentHp, int32_t maxHp, int32_t takeDamage, bool killed, int32_t maxHealValue);
};

}  // namespace pomra
