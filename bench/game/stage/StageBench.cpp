// The stage run's costs: one simulated frame of the busiest authored floor
// in play (the heroine, five enemies, the HUD), and loading a floor with its
// terrain and the navigation mesh built over it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "bench/game/scenes/SceneSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "game/frame/SceneManager.h"
#include "game/stage/StageController.h"
#include "game/stage/StageSceneInfo.h"

namespace {

// Chapter 1, area 1, floor 5: the longest floor with the most enemies.
constexpr int kChapter = 1, kArea = 1, kFloor = 5;

bool StartRun(benchmark::State& state) {
  std::string error;
  if (!pomra::bench::StartScene("Title", false, 540, 960, &error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  pomra::SceneManager::Instance()->ChangeScene("Stage",
                                               std::make_shared<pomra::StageSceneInfo>(kChapter, kArea, kFloor));
  for (int i = 0; i < 600; ++i) {
    engine::Application::Frame();
    if (pomra::StageController::HasInstance() &&
        pomra::StageController::Instance()->CurrentState() == pomra::StageController::State::Playing)
      return true;
  }
  state.SkipWithError("the run never reached its first playing frame");
  return false;
}

void BM_BusiestFloorFrame(benchmark::State& state) {
  if (!StartRun(state)) return;
  for (int i = 0; i < 30; ++i) engine::Application::Frame();
  const int64_t before = pomra::bench::Allocations();
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Application::Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(pomra::bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["enemies"] = static_cast<double>(pomra::StageController::Instance()->Enemys().size());
  pomra::bench::StopScene();
}

void BM_FloorLoadWithNavMesh(benchmark::State& state) {
  std::string error;
  if (!pomra::bench::StartScene("Title", false, 540, 960, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string floor = "stg001_001_005";
  engine::NavSystem* nav = engine::NavSystem::Get();
  for (auto _ : state) {
    engine::Scenes::LoadNow(floor, true);
    engine::Scenes::LoadNow(floor + "_terrain", true);
    nav->RebuildIfStale();
    benchmark::DoNotOptimize(nav->world().hasMesh());
    state.PauseTiming();
    engine::World& w = engine::World::Get();
    w.UnloadSceneImmediate(w.GetScene(floor + "_terrain"));
    w.UnloadSceneImmediate(w.GetScene(floor));
    engine::Application::Frame();
    state.ResumeTiming();
  }
  state.counters["nav_builds"] = nav->buildCount();
  pomra::bench::StopScene();
}

BENCHMARK(BM_BusiestFloorFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_FloorLoadWithNavMesh)->Unit(benchmark::kMillisecond);

}  // namespace
