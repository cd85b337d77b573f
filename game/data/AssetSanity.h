#pragma once
// Rules the tables must keep for the game's formulas to mean anything: rank
// thresholds and bonuses in rank order, no multiplier of 0, the boss floor
// last in its area and checkpoints before the area's end.

#include <string>
#include <vector>

#include "game/data/MasterTables.h"

namespace pomra {

// Each problem "<file>: rows[<i>].<field>: <what>".
std::vector<std::string> CheckTableSanity(const MasterTables& tables);

}  // namespace pomra
