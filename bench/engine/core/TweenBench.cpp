// Value tweens are made in play (a damage number's rise, a button's bounce, a
// bar's fill): making one from its slot allocates nothing once the slots exist.
#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace {

constexpr int kTweens = 100;
constexpr float kStep = 1.0f / 30;

// Every value kind the game tweens, each with an ease and an end action, run
// to their end.
void MakeAndRun(engine::Transform* t, float& value, engine::Color& colour, int& done) {
  for (int k = 0; k < kTweens / 4; ++k) {
    engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.2f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([&done] { ++done; });
    engine::Tweens::To([&colour] { return colour; }, [&colour](engine::Color c) { colour = c; }, engine::Color::white(),
                       0.2f);
    engine::Tweens::LocalMove(t, {0, 1, 0}, 0.2f).SetEase(engine::Ease::OutQuad);
    engine::Tweens::Rotate(t, {0, 90, 0}, 0.2f);
  }
  for (int f = 0; f < 8; ++f) engine::Tweens::Tick(kStep, kStep);
}

void BM_ValueTweensMadeAndRun(benchmark::State& state) {
  engine::Application::Reset();
  engine::Transform* t = engine::World::Get().CreateGameObject("Tweened")->transform();
  float value = 0;
  engine::Color colour;
  int done = 0;
  MakeAndRun(t, value, colour, done);  // warm up: the slots exist
  const int64_t before = pomra::bench::Allocations();
  long made = 0;
  for (auto _ : state) {
    MakeAndRun(t, value, colour, done);
    made += kTweens;
  }
  state.counters["allocs_per_tween"] =
      benchmark::Counter(static_cast<double>(pomra::bench::Allocations() - before) / static_cast<double>(made));
  benchmark::DoNotOptimize(done);
  engine::Application::Reset();
}
BENCHMARK(BM_ValueTweensMadeAndRun);

}  // namespace
