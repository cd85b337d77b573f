#pragma once
// Skills a run starts with, for testers (`--skills Name:level,...`): read
// once before the run, granted one level at a time as if drawn, so every
// effect, dress and weapon of the skill comes with it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/Enums.h"

namespace pomra {

class MasterSkill;
class PlayerController;

struct StartSkill {
  SkillType type = SkillType::None;
  int level = 1;
};

// "Name:level" items separated by commas (":level" may be left out for 1).
// Null, with error saying which item and why, for an unknown name, a level
// that is no whole number, or a level beyond the skill's maxLevel.
std::optional<std::vector<StartSkill>> ParseStartSkills(std::string_view text, const MasterSkill& table,
                                                        std::string& error);

void GrantStartSkills(PlayerController& player, const std::vector<StartSkill>& skills);

}  // namespace pomra
