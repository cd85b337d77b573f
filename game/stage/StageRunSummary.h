#pragma once
// Where a run stands, for the end-of-run summary: read from the running stage
// while there is one, and kept after the run has left it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pomra {

struct StageRunSummary {
  bool started = false;            // a stage ran in this process
  std::string result = "running";  // "clear", "gameover", "retire" or "running"
  int32_t chapter = 0;
  int32_t area = 0;
  int32_t floor = 0;
  int32_t floorsCleared = 0;
  std::string rank;  // "S".."C" once the area was cleared
  float clearTime = 0;
  int32_t totalDamage = 0;
  int32_t gold = 0;     // the user's gold
  int32_t runGold = 0;  // earned in the run, not yet credited
  int32_t level = 0;
  int32_t hp = 0;
  int32_t maxHp = 0;
  int32_t kills = 0;
  std::map<std::string, int32_t> skills;         // skill name -> level
  std::vector<std::vector<std::string>> offers;  // every skill offer shown, in order
};

// The live run's state when a stage is running (also kept as the last),
// otherwise the last one kept.
const StageRunSummary& CurrentStageRunSummary();
// The kept record, for the stage itself to update.
StageRunSummary& KeptStageRunSummary();

}  // namespace pomra
