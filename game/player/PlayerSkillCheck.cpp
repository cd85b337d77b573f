#include "game/player/PlayerSkillCheck.h"

#include <sstream>

#include "game/frame/EnumNames.h"

namespace pomra {

namespace {

std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The first rule the row breaks, or empty.
std::string Broken(const MasterSkillEntity& r) {
  const float v = r.value;
  const float top = v * static_cast<float>(r.maxLevel);
  switch (r.skillType) {
    case SkillType::AttackSpeedBoost:
      // The attack motion plays at 1 / cycle: the cycle must stay above 0 at the top level.
      if (v < 0 || top >= 100) return "value " + Num(v) + " x maxLevel " + std::to_string(r.maxLevel) +
                                         " must stay within 0 and below 100 (percent off the attack cycle)";
      break;
    case SkillType::SlowBullet:
      // Enemy bullets fly at value^level of their speed and their arcs take 1 / that as long.
      if (v <= 0) return "value " + Num(v) + " must be above 0 (a factor on enemy bullet speed)";
      break;
    case SkillType::MultiShot:
    case SkillType::PlusForward:
      if (v < 0 || v >= 100) return "value " + Num(v) + " must be within 0 and below 100 (percent off each bullet)";
      break;
    case SkillType::HPHeal:
    case SkillType::HpBoost:
    case SkillType::StrongHeart:
    case SkillType::HealOnAttack:
    case SkillType::HealOnKill:
    case SkillType::Invincible:
    case SkillType::SubFire:
    case SkillType::SubIce:
    case SkillType::SubThunder:
    case SkillType::SubAir:
    case SkillType::HeadShot:
    case SkillType::AvoidanceUp:
    case SkillType::DefenceUp:
      if (v < 0) return "value " + Num(v) + " must not be negative";
      break;
    default:
      break;
  }
  return {};
}

}  // namespace

std::vector<std::string> CheckSkillValues(const MasterSkill& skills) {
  std::vector<std::string> problems;
  for (size_t i = 0; i < skills.List.size(); ++i) {
    std::string what = Broken(skills.List[i]);
    if (!what.empty())
      problems.push_back(skills.source() + ": rows[" + std::to_string(i) + "].value: " +
                         std::string(ToString(skills.List[i].skillType)) + " " + what);
  }
  return problems;
}

}  // namespace pomra
