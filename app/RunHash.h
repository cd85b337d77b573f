#pragma once
// What the summary tells of the heroine, mixed into the state hash: two runs
// whose objects stand alike but whose heroine has other hit points, another
// level or other skills did not go the same way.

#include <cstdint>

#include "game/stage/StageRunSummary.h"

namespace pomra::app {

uint64_t MixHeroineIntoHash(uint64_t h, const StageRunSummary& run);

}  // namespace pomra::app
