/*
 * Draws xorshift numbers and maps them to integer or float ranges. The static calls use the global
 * instance, or a std::mt19937 with a warning while there is none. Warm-up draws are counted too,
 * so passing Seed() and Count() back to Initialize replays to the same state.
 */
#include "game/frame/PomraRandom.h"

#include <random>

#include "engine/core/Log.h"

namespace pomra {

void PomraRandom::Xorshift::SetSeed(uint64_t seed) {
  // A fixed non-zero word: from an all-zero state xorshift would yield nothing but zeros, even
  // after the warm-up.
  x = 0x19C767BDu;
  y = static_cast<uint32_t>(seed >> 32);
  z = static_cast<uint32_t>(seed);
  w = static_cast<uint32_t>(seed) ^ 0x19C767BDu;
}

uint32_t PomraRandom::Xorshift::Next() {
  uint32_t t = x ^ (x << 11);
  x = y;
  y = z;
  z = w;
  w = w ^ (w >> 19) ^ t ^ (t >> 8);
  return w;
}

PomraRandom::PomraRandom(uint64_t seed, uint32_t counter) : _random(seed) { InitializeInstance(seed, counter); }

void PomraRandom::Initialize(uint64_t seed, uint32_t counter) {
  // Re-seeding in place keeps pointers from GetInstance valid.
  if (_instance)
    _instance->InitializeInstance(seed, counter);
  else
    _instance = std::make_unique<PomraRandom>(seed, counter);
}

void PomraRandom::InitializeInstance(uint64_t seed, uint32_t counter) {
  _random.SetSeed(seed);
  _seed = seed;
  _counter = 0;
  uint32_t n = counter != 0 ? counter : COUNTER_OFFSET;
  for (uint32_t i = 0; i < n; ++i) Next();
}

uint32_t PomraRandom::Next() {
  ++_counter;
  return _random.Next();
}

// The float conversion rounds, so every r >= 2^32 - 128 maps to exactly 1.0.
float PomraRandom::Unit(uint32_t r) { return static_cast<float>(r) * 2.3283064e-10f; }

int32_t PomraRandom::RangeInt(int32_t start, int32_t end) {
  float u = Unit(Next());
  float scaled = u * static_cast<float>(end - start);  // single precision, in this order
  float v = scaled + static_cast<float>(start);
  auto k = static_cast<int32_t>(v);
  // Unit can return exactly 1.0, so the top draw for RangeInt(0, 10) gives 10, which is pulled
  // back to 9.
  return k == end ? end - 1 : k;
}

float PomraRandom::RangeFloat(float start, float end) {
  float u = Unit(Next());
  float scaled = (end - start) * u;
  return scaled + start;
}

namespace {
std::mt19937& Fallback() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}
}  // namespace

int32_t PomraRandom::Range(int32_t start, int32_t end) {
  if (_instance) return _instance->RangeInt(start, end);
  engine::Log::Warning("ランダム未初期化");
  // The distribution needs its lower bound not above its upper one, so an empty range returns
  // start.
  if (end <= start) return start;
  return std::uniform_int_distribution<int32_t>(start, end - 1)(Fallback());
}

float PomraRandom::Range(float start, float end) {
  if (_instance) return _instance->RangeFloat(start, end);
  engine::Log::Warning("ランダム未初期化");
  return start + (end - start) * std::uniform_real_distribution<float>(0.0f, 1.0f)(Fallback());
}

}  // namespace pomra
