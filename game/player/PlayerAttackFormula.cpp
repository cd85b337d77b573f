/*
 * Computes the damage of a volley and decides when its follow-up shots are due. VolleyDamage takes
 * the player's attack, adds the element bonuses and then removes a percentage for the multi-shot
 * and forward-shot skills. That percentage is worked out in decimal, because binary float rounding
 * could shift the truncated result by one. MultiShotStep is separate and keeps its state in the
 * caller's flags.
 */
#include "game/player/PlayerAttackFormula.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/frame/Utils.h"
#include "game/player/PlayerParams.h"

namespace pomra {
namespace {

// A float as the decimal of its 7 significant digits: digits × 10^shift.
struct Decimal {
  int64_t digits = 0;
  int shift = 0;
};

// Rounding to 7 digits removes the binary error: 0.3f prints as 3.000000e-01, becomes 3000000 with
// shift -7, and is reduced to 3 with shift -1. Zero, infinity and NaN give zero.
Decimal ToDecimal(float v) {
  if (!std::isfinite(v) || v == 0.0f) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(v));
  char* expPart = nullptr;
  const double mant = std::strtod(buf, &expPart);
  const int exp10 = expPart && (*expPart == 'e' || *expPart == 'E') ? std::atoi(expPart + 1) : 0;
  Decimal d{static_cast<int64_t>(std::llround(mant * 1e6)), exp10 - 6};
  while (d.digits != 0 && d.digits % 10 == 0) {
    d.digits /= 10;
    ++d.shift;
  }
  return d;
}

Decimal Add(Decimal a, Decimal b) {
  if (a.digits == 0) return b;
  if (b.digits == 0) return a;
  if (a.shift > b.shift) std::swap(a, b);
  // Brings both to the smaller shift: for 0.25 + 0.3, the 3 with shift -1 becomes 30 with shift
  // -2, and the sum is 55 with shift -2.
  for (int i = a.shift; i < b.shift; ++i) b.digits *= 10;
  return {a.digits + b.digits, a.shift};
}

// trunc(a × d × 10^extraShift), exact.
int32_t MulTrunc(int32_t a, Decimal d, int extraShift) {
  const int shift = d.shift + extraShift;
  long double product = static_cast<long double>(a) * static_cast<long double>(d.digits);
  // Skill values have a handful of digits: the product is an exact integer
  // far below 2^63, and the power of ten below is exact too.
  auto p = static_cast<int64_t>(product);
  if (shift >= 0) {
    for (int i = 0; i < shift; ++i) p *= 10;
  } else {
    for (int i = 0; i < -shift && p != 0; ++i) p /= 10;  // truncates toward zero
  }
  return static_cast<int32_t>(p);
}

}  // namespace

int32_t PlayerAttackFormula::SkillLevel(const PlayerParams& params, SkillType skill) {
  return params.GetSkillLevel(skill);
}

int32_t PlayerAttackFormula::ElementBonus(const PlayerParams& params, std::span<const ElementType> elems) {
  const int32_t o = params.GetDefaultAttack();
  int32_t b = 0;
  bool anyElement = false;
  for (ElementType e : elems) {
    if (e == ElementType::None || e == ElementType::Max) continue;
    anyElement = true;
    const ComboType combo = Utils::GetElementComboType(e);
    // Adds just the combo's gain over the default attack: if MulValue turns 100 into 130, 30 is
    // added. Two such elements add 60 rather than compounding.
    if (const MasterComboEntity* row = params.GetComboData(combo); row && params.IsComboActive(combo))
      b += row->MulValue(o) - o;
  }
  // Granted once, however many elements the shot has.
  if (anyElement) b += params.GetTalentPercentBonus(TalentType::DamageUpElement01, o);
  if (const MasterComboEntity* row = params.GetComboData(ComboType::ElementShotCombo);
      row && params.IsComboActive(ComboType::ElementShotCombo))
    b += row->MulValue(o) - o;
  return b;
}

int32_t PlayerAttackFormula::MultiShotReduction(int32_t a, int32_t multiShotLevel, float multiShotValue,
                                                int32_t plusForwardLevel, float plusForwardValue) {
  Decimal p;
  if (multiShotLevel > 0) p = Add(p, ToDecimal(multiShotValue));
  if (plusForwardLevel > 0) p = Add(p, ToDecimal(plusForwardValue));
  // The values are percentages, added together first; the -2 divides by 100. With an attack of 101
  // and values of 25 and 5, 101 × 30 is 3030, cut to 30, which leaves 71.
  return a - MulTrunc(a, p, -2);
}

int32_t PlayerAttackFormula::VolleyDamage(const PlayerParams& params, bool isCritical,
                                          std::span<const ElementType> elems) {
  int32_t a = params.GetAttack(isCritical);
  // Added before the reduction, so the bonuses are reduced too.
  a += ElementBonus(params, elems);
  const MasterSkillEntity* multi = params.GetSkillData(SkillType::MultiShot);
  const MasterSkillEntity* forward = params.GetSkillData(SkillType::PlusForward);
  return MultiShotReduction(a, params.GetSkillLevel(SkillType::MultiShot), multi ? multi->value : 0.0f,
                            params.GetSkillLevel(SkillType::PlusForward), forward ? forward->value : 0.0f);
}

uint32_t PlayerAttackFormula::MultiShotStep(float t, int32_t multiShotLevel, float step, std::span<bool> flags) {
  uint32_t fired = 0;
  // A level of L allows L + 1 shots, as far as flags has room. With step 0.1, level 2 and t =
  // 0.25, the first call sets flags 0 and 1 and returns 3; repeating it returns 0.
  for (size_t k = 0; k < flags.size() && static_cast<int32_t>(k) <= multiShotLevel; ++k) {
    const float threshold = step * static_cast<float>(k + 1);
    if (t >= threshold && !flags[k]) {
      flags[k] = true;
      if (k < 32) fired |= 1u << k;
    }
    // Re-arms the shot once t has fallen back below its threshold, as when the timer restarts.
    if (t < threshold) flags[k] = false;
  }
  return fired;
}

}  // namespace pomra
