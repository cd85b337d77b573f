/*
 * Works out damage taken, reflected damage and heals from numbers handed in, with no state kept
 * between calls. Defence alone reads the heroine's parameters, to add talents to her base defence.
 * The steps produce whole numbers, so fractions are already gone when a caller passes one result
 * on to another step.
 */
#include "game/player/PlayerDamageFormula.h"

#include <algorithm>
#include <array>

#include "game/frame/Utils.h"
#include "game/player/PlayerParams.h"

namespace pomra {
namespace {

constexpr std::array<TalentType, 2> PHYSICS_REDUCTION = {TalentType::ReductionPhysics01,
                                                         TalentType::ReductionPhysics02};
constexpr std::array<TalentType, 2> BULLET_REDUCTION = {TalentType::ReductionBullet01, TalentType::ReductionBullet02};

}  // namespace

int32_t PlayerDamageFormula::StanceDamage(int32_t damage, int32_t shieldUpLevel, float shieldUpValue, bool attacking) {
  if (shieldUpLevel < 1 || damage < 1 || !attacking) return damage;
  // A factor, applied in decimals: 0.7 of 100 is 70, not 69.
  return Utils::MulFloat(damage, shieldUpValue);
}

int32_t PlayerDamageFormula::Defence(const PlayerParams& params, AttackerKind kind) {
  int32_t def = params.GetDefence();
  const std::array<TalentType, 2>* list = kind == AttackerKind::Enemy         ? &PHYSICS_REDUCTION
                                          : kind == AttackerKind::EnemyBullet ? &BULLET_REDUCTION
                                                                              : nullptr;
  // An attacker of kind None gets no reduction talents, only the base defence.
  if (!list) return def;
  // Copies add up: base 20 with two copies of a talent worth 5 gives 30.
  for (TalentType t : *list)
    if (const int32_t n = params.GetTalentNum(t); n > 0) def += n * params.GetTalentValue(t);
  return def;
}

int32_t PlayerDamageFormula::ReflectDamage(int32_t damage, float reflectionValue) {
  return Utils::MulFloat(damage, reflectionValue);
}

int32_t PlayerDamageFormula::HealOnHit(int32_t attackLevel, float attackValue, int32_t killLevel, float killValue,
                                       int32_t currentHp, int32_t maxHp, int32_t takeDamage, bool killed,
                                       int32_t maxHealValue) {
  int32_t k = 0;
  // Percent of the maximum, truncated: 5 percent of 850 is 42.
  if (killed) k = static_cast<int32_t>(static_cast<double>(killValue) * maxHp * 0.01);
  int32_t a = 0;
  if (maxHp > 0) {
    // A value of 0 would divide by zero, so it counts as 1.
    const float w = attackValue == 0.0f ? 1.0f : attackValue;
    // Grows as she weakens: at 400 of 800 with 100 dealt and value 10 it is 10, at full hit points
    // 0.
    float q =
        (2.0f - 2.0f * static_cast<float>(currentHp) / static_cast<float>(maxHp)) * static_cast<float>(takeDamage) / w;
    q = std::min(q, static_cast<float>(maxHealValue));
    a = static_cast<int32_t>(q);
  }
  // Levels multiply values already capped and truncated, so two levels can heal twice
  // maxHealValue.
  return attackLevel * a + killLevel * k;
}

}  // namespace pomra
