#pragma once
// Loads every asset the game can ask for and checks the references between
// them. Used by `pomra --check-assets` and by CI.

#include <ostream>
#include <string>
#include <vector>

#include "game/data/MasterTables.h"

namespace pomra {

// Problems of loaded tables, each "<file>: rows[<i>].<field>: <what>".
std::vector<std::string> CheckMasterTables(const MasterTables& tables);

// Loads every master table through the resource loader, as the game will.
// False with each problem ("<file>: rows[<i>].<field>: <what>") when one is
// missing or broken: the game must not start on empty tables.
bool LoadMasterTablesForStart(std::vector<std::string>& errors);

// Loads and checks; prints one line per table with its row count and returns
// 0, or prints every problem and returns 1.
int CheckAssets(std::ostream& out, const MasterTextLoader& loader);
// The same over the files below `assetsRoot` (the folder holding "Master/").
int CheckAssetsAt(std::ostream& out, const std::string& assetsRoot);
// The same over the game's own assets folder (the first resource root).
int CheckAssets(std::ostream& out);

}  // namespace pomra
