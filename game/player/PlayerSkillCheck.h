#pragma once
// Skill values the heroine's formulas cannot use: a factor that ends up as a
// divisor being 0, a percentage that takes a shot's whole damage, negative
// amounts. Checked with the other tables before a run can trip over them.

#include <string>
#include <vector>

#include "game/data/MasterSkill.h"

namespace pomra {

// One problem per bad row, "<file>: rows[<i>].<member>: <what>".
std::vector<std::string> CheckSkillValues(const MasterSkill& skills);

}  // namespace pomra
