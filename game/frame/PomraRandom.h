#pragma once
// The game's seeded generator: xorshift128 with a draw counter, so a run can
// be stored as (seed, count) and resumed with the very same draws. One global
// instance (static operations) and any number of own instances.

#include <cstdint>
#include <memory>

namespace pomra {

class PomraRandom {
 public:
  struct Xorshift {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    explicit Xorshift(uint64_t seed) { SetSeed(seed); }
    void SetSeed(uint64_t seed);
    uint32_t Next();
  };

  static constexpr uint32_t COUNTER_OFFSET = 32;

  PomraRandom(uint64_t seed, uint32_t counter);

  // Seeds (or re-seeds) the global instance.
  static void Initialize(uint64_t seed, uint32_t counter);
  static PomraRandom* GetInstance() { return _instance.get(); }
  // Integers in [start, end) and floats in [start, end] from the global
  // instance; before Initialize they warn and use an unseeded number.
  static int32_t Range(int32_t startInclude, int32_t endExclusive);
  static float Range(float startInclude, float endInclude);

  // Seeds from `seed`, then draws `counter` numbers (32 when counter is 0).
  void InitializeInstance(uint64_t seed, uint32_t counter);
  int32_t RangeInt(int32_t startInclude, int32_t endExclusive);
  float RangeFloat(float startInclude, float endInclude);
  uint32_t Count() const { return _counter; }
  uint64_t Seed() const { return _seed; }
  const Xorshift& state() const { return _random; }

  // Tests and shutdown: forgets the global instance.
  static void ResetGlobal() { _instance.reset(); }

 private:
  uint32_t Next();
  static float Unit(uint32_t r);

  static inline std::unique_ptr<PomraRandom> _instance;
  Xorshift _random;
  uint32_t _counter = 0;
  uint64_t _seed = 0;
};

}  // namespace pomra
