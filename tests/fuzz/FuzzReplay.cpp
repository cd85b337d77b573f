// A --replay file: players and testers send these to us, so they are outside
// input like any other.
#include <string>

#include "app/ReplayFile.h"
#include "tests/fuzz/FuzzTargets.h"

namespace pomra::fuzz {

int Replay(const uint8_t* data, size_t size) {
  const app::ReplayLoad load = app::ParseReplay(std::string(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
  // A file is either taken whole or refused with a reason; never both, never neither.
  if (load.file.has_value() == !load.error.empty()) std::abort();
  if (load.file) {
    const int64_t steps = load.file->stepCount();
    if (steps < 0) std::abort();
    // Playback asks for every frame in turn; a lookup must stay inside the file.
    for (int64_t f = 0; f <= steps + 1 && f < 4096; ++f) load.file->Find(f);
  }
  return 0;
}

}  // namespace pomra::fuzz
