#pragma once
// Values a save can hold that no game state can have: negative gold, a
// snapshot of a floor the stage table does not have, skill lists that do not
// pair up, enumeration values this version does not know. Each is mended or
// dropped before anyone plays with it, so a damaged or edited save never
// reaches the stage.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/SaveData.h"

namespace pomra {

class MasterStage;

// Mends `data` in place and returns one line per repair ("StagePause: ...").
// Without a stage table (tests, tools) the snapshot's floor is not checked.
std::vector<std::string> RepairSaveData(SaveData& data, const MasterStage* stage);

// At most `limit` bytes of `text` with anything unprintable shown as '?', for
// log lines that quote what a file held.
std::string PrintableExcerpt(std::string_view text, size_t limit = 120);

}  // namespace pomra
