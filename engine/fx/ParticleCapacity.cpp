#include "engine/fx/ParticleCapacity.h"

#include <algorithm>
#include <cmath>

namespace engine::fx {

namespace {

// The largest value a setting takes over its cycle, either random end.
// Curves are sampled: a peak between samples is rare and only means growth.
float UpperBound(const MinMaxCurve& c) {
  constexpr int kSamples = 16;
  float most = 0;
  for (int i = 0; i <= kSamples; ++i) {
    float t = static_cast<float>(i) / kSamples;
    most = std::max({most, c.Evaluate(t, 0.0f), c.Evaluate(t, 1.0f)});
  }
  return most;
}

}  // namespace

size_t ParticleCapacity(const ParticleSystemDef& def) {
  const double cap = std::max(def.maxParticles, 0);
  if (!def.emission.enabled || cap == 0) return 0;
  const double lifetime = UpperBound(def.startLifetime);
  const double duration = std::max(def.duration, 0.05f);
  // Cycles whose particles can overlap: a looping system's new cycle starts
  // while the last one's particles still fly.
  const double cycles = def.looping ? std::ceil(lifetime / duration) + 1 : 1;

  double alive = std::ceil(UpperBound(def.emission.rateOverTime) * lifetime) + 1;
  for (const Burst& b : def.emission.bursts) {
    double perFiring = std::max(b.maxCount, 0);
    double firings = 1;
    if (b.interval <= 0.0f) {
      perFiring *= std::max(b.cycles, 1);
    } else {
      double inCycle = b.cycles > 0 ? b.cycles : std::ceil(duration / b.interval);
      firings = std::min(inCycle, std::floor(lifetime / b.interval) + 1);
    }
    alive += perFiring * firings * cycles;
    if (alive >= cap) break;
  }
  return static_cast<size_t>(std::min(alive, cap));
}

}  // namespace engine::fx
