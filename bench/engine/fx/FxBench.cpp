// Budgets: a boss floor runs a few emitters of several hundred particles each
// at 30 steps per second on a phone, so one 1000-particle step should stay far
// below a millisecond here.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

using namespace engine;
using namespace engine::fx;

namespace {

constexpr float kStep = 1.0f / 30.0f;

// Answers every sweep with no hit, so the bench measures the system's own work.
struct NoHits : ParticleCollisionQuery {
  void Collide(const Vector3*, const Vector3*, size_t, float, uint32_t, std::vector<ParticleHit>&) override {}
};

ParticleSystem Flame(bool collide) {
  ParticleSystemDef d;
  d.maxParticles = 1000;
  d.startLifetime = 2;
  d.emission.rateOverTime = 500;
  d.shape.type = ShapeType::Cone;
  d.sizeOverLifetime.enabled = true;
  d.colorOverLifetime.enabled = true;
  d.colorOverLifetime.color = MinMaxGradient::FromGradient(Gradient::TwoColors(Color::white(), Color::clear()));
  d.collision.enabled = collide;
  d.collision.sendCollisionMessages = collide;
  ParticleSystem ps(d, 1);
  ps.Play();
  for (int i = 0; i < 90; ++i) ps.Step(kStep);  // reach the steady 1000
  return ps;
}

void BM_StepThousandParticles(benchmark::State& state) {
  NoHits query;
  ParticleSystem ps = Flame(state.range(0) != 0);
  ps.SetCollisionQuery(&query);
  for (auto _ : state) {
    ps.Step(kStep);
    benchmark::DoNotOptimize(ps.particleCount());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ps.particleCount()));
}
BENCHMARK(BM_StepThousandParticles)->Arg(0)->Arg(1);

void BM_BillboardsThousandParticles(benchmark::State& state) {
  ParticleSystem ps = Flame(false);
  std::vector<FxVertex> out;
  FxCamera camera{{0, 10, -10}, Quaternion::Euler(45, 0, 0)};
  for (auto _ : state) {
    out.clear();
    ps.BuildVertices(camera, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_BillboardsThousandParticles);

void BM_TrailStepAndRibbon(benchmark::State& state) {
  TrailRendererDef d;
  d.time = 1;
  d.minVertexDistance = 0.05f;
  TrailRenderer trail(d);
  std::vector<FxVertex> out;
  int i = 0;
  for (auto _ : state) {
    trail.Step({std::sin(i * 0.1f) * 3, 0, i * 0.1f}, kStep);
    ++i;
    out.clear();
    trail.BuildVertices({0, 10, 0}, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_TrailStepAndRibbon);

}  // namespace
