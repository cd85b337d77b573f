#pragma once
// What a run has come to, kept for the end-of-run summary and for tests.

#include <cstdint>
#include <string>
#include <vector>

namespace pomra {

struct StageRunRecord {
  std::string result = "running";  // "clear", "gameover", "retire" or "running"
  std::string rank;                // "S", "A", "B", "C" once the area is cleared
  float clearTime = 0;             // seconds, as the clear recorded it
  int32_t runGoldAtClear = 0;
  bool left = false;          // the run went home or to the title
  bool wentThroughAd = false;  // it went home the way that shows an exit video
  int32_t healDraws = 0;       // heal-drop draws taken (one per floor)
  std::vector<int32_t> healCarrierFloors;  // floors on which an enemy carried a heal
  std::vector<int32_t> storiesPlayed;      // story ids, in order
  std::vector<std::vector<std::string>> offers;  // skill names of every offer shown
};

}  // namespace pomra
