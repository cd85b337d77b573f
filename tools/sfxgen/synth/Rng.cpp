/*
 * Supplies repeatable random numbers, waveform values and note frequencies; every draw advances
 * one state through Next, so the seed and the number of earlier draws fix each result.
 */
#include <cmath>

#include "tools/sfxgen/synth/Synth.h"

namespace synth {

uint32_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result stays just below 1
// instead of rounding up to it.
float Rng::Uniform() { return float(Next() >> 8) / float(1u << 24); }
float Rng::Bipolar() { return Uniform() * 2.0f - 1.0f; }
int Rng::Range(int lo, int hi) { return lo + static_cast<int>(Next() % uint32_t(hi - lo + 1)); }

float Oscillate(Wave wave, double phase) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(p * 6.283185307179586));
    case Wave::Square:
      return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Pulse25:
      return p < 0.25 ? 1.0f : -1.0f;
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0);
  }
  return 0.0f;
}

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

}  // namespace synth
