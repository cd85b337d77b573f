/*
 * Folds the heroine's results and skills into a running hash byte by byte; the order of the mixes
 * is part of the result, so changing it changes every hash.
 */
#include "app/RunHash.h"

#include <cstring>

namespace pomra::app {

uint64_t MixHeroineIntoHash(uint64_t h, const StageRunSummary& run) {
  // The same byte-wise mix as the rest of the state hash.
  auto mix = [&h](uint64_t v) {
    for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
  };
  auto mixInt = [&mix](int32_t v) { mix(static_cast<uint32_t>(v)); };
  mixInt(run.hp);
  mixInt(run.maxHp);
  mixInt(run.level);
  mixInt(run.totalDamage);
  uint32_t timeBits = 0;
  // Copies the bit pattern, where a cast would lose the fraction.
  std::memcpy(&timeBits, &run.clearTime, sizeof timeBits);
  mix(timeBits);
  for (const auto& [name, level] : run.skills) {
    for (char c : name) mix(static_cast<unsigned char>(c));
    mixInt(level);
  }
  return h;
}

}  // namespace pomra::app
