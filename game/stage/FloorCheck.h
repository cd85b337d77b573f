#pragma once
// The asset check's look at the floor files: each must parse, name only
// existing kinds, and be used by a row of the stage table.

#include <string>
#include <vector>

namespace pomra {

struct MasterTables;

// Checks every file of <assetsRoot>/Floors; appends errors naming file, line
// and column; returns how many floor files there are.
int CheckFloorFiles(const std::string& assetsRoot, const MasterTables& tables, std::vector<std::string>& errors);

}  // namespace pomra
