// The frame's fixed costs with 10 000 registered objects: the update walk,
// routines and tweens, and the heap allocations a steady frame makes (zero).

#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "game/frame/UpdateManager.h"

namespace {

// The two updates do a single addition each, so the time measured is nearly all the manager's
// walk. The register and pause hooks stay empty because Scene10k does the registering itself.
struct Mover : pomra::IUpdateControl {
  float x = 0;
  void RegistManager() override {}
  void UnRegistManager() override {}
  void OnPause() override {}
  void OnResume() override {}
  void OnUpdate() override { x += 0.1f; }
  void OnFixedUpdate() override { x -= 0.05f; }
};

// Never finishes. It holds a reference into the caller's storage, which must outlive the routine.
// At ticks of 1/30 s the wait of 0.1 s ends about every third tick, so most ticks only count time
// down.
engine::Routine Pulse(float& v) {
  for (;;) {
    v += 1;
    co_await engine::WaitForSeconds{0.1};
  }
}

struct Scene10k {
  // Both vectors get their full size here and must not grow later: the manager keeps pointers to
  // the movers, and the routines and tweens point into `values`.
  std::vector<Mover> movers = std::vector<Mover>(10000);
  std::vector<float> values = std::vector<float>(10000);
  Scene10k() {
    engine::Application::Reset();
    auto* m = pomra::UpdateManager::Instance();
    for (size_t i = 0; i < movers.size(); ++i) {
      // Odd movers go to the update list and even ones to the fixed list, 5000 each.
      if (i % 2)
        m->Regist(&movers[i]);
      else
        m->RegistFixedUpdate(&movers[i]);
    }
    auto* owner = engine::World::Get().CreateGameObject("Owner");
    for (size_t i = 0; i < 5000; ++i) engine::Routines::Start(owner, Pulse(values[i]));
    for (size_t i = 5000; i < values.size(); ++i) {
      float* v = &values[i];
      // Endless back and forth, so the number of live tweens stays at 5000 however long the run
      // is.
      engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  // A destructor's body runs before its members are freed, so the reset happens while the
  // registered pointers still point at live elements.
  ~Scene10k() { engine::Application::Reset(); }
};

void BM_UpdateWalk10k(benchmark::State& state) {
  Scene10k scene;
  auto* m = pomra::UpdateManager::Instance();
  for (auto _ : state) {
    m->Update();
    m->FixedUpdate();
  }
}
BENCHMARK(BM_UpdateWalk10k);

void BM_RoutinesAndTweens10k(benchmark::State& state) {
  Scene10k scene;
  for (auto _ : state) {
    engine::Routines::Tick(1.0f / 30, 1.0f / 30);
    engine::Tweens::Tick(1.0f / 30, 1.0f / 30);
  }
}
BENCHMARK(BM_RoutinesAndTweens10k);

void BM_WholeFrame10k(benchmark::State& state) {
  Scene10k scene;
  for (int i = 0; i < 10; ++i) engine::Application::Frame();  // warm up: vectors at their final size
  // Read after the warm-up, so building the scene is not counted.
  const int64_t before = pomra::bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    engine::Application::Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(pomra::bench::Allocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_WholeFrame10k);

// A critical hit's camera shake, from start to its end: a hit allocates nothing.
void BM_CriticalShake(benchmark::State& state) {
  engine::Application::Reset();
  engine::Transform* cam = engine::World::Get().CreateGameObject("Camera")->transform();
  auto shakeOnce = [cam] {
    engine::Tweens::ShakePosition(cam, 0.3f, {0.3f, 0.3f, 0});
    // Ten ticks cover 0.333 s, just past the 0.3 s shake, so each shake is over before the next
    // begins.
    for (int f = 0; f < 10; ++f) engine::Tweens::Tick(1.0f / 30, 1.0f / 30);
  };
  shakeOnce();  // warm up: the tween slot exists
  const int64_t before = pomra::bench::Allocations();
  long shakes = 0;
  for (auto _ : state) {
    shakeOnce();
    ++shakes;
  }
  state.counters["allocs_per_shake"] =
      benchmark::Counter(static_cast<double>(pomra::bench::Allocations() - before) / static_cast<double>(shakes));
  engine::Application::Reset();
}
BENCHMARK(BM_CriticalShake);

}  // namespace
