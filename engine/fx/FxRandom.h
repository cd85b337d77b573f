#pragma once
// The effects' own seeded generator. Each particle system owns one so that a
// system replays the same particles for the same seed whatever else the game draws.

#include <cstdint>

namespace engine {

class FxRandom {
 public:
  explicit FxRandom(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed) {
    // splitmix64 spreads small or similar seeds over the whole state; the
    // state is never all zero after this.
    uint64_t z = seed;
    for (uint64_t& s : state_) {
      z += 0x9E3779B97F4A7C15ull;
      uint64_t x = z;
      x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
      x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
      s = x ^ (x >> 31);
    }
  }

  // xorshift128+
  uint64_t NextU64() {
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
  }
  uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }

  // Uniform in [0, 1).
  float Value01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Value01(); }
  // Uniform integer in [lo, hi] (both included).
  int RangeInclusive(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(NextU32() % static_cast<uint32_t>(hi - lo + 1));
  }

 private:
  uint64_t state_[2] = {};
};

// A stable [0, 1) value from a particle's seed and a channel number, so each
// over-lifetime setting keeps its own random pick for the particle's life.
inline float FxHash01(uint32_t seed, uint32_t channel) {
  uint32_t h = seed ^ (channel * 0x9E3779B9u);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine
