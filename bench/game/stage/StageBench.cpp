// The stage run's costs: one simulated frame of the busiest authored floor
// in play (the heroine, its enemies, the HUD), and loading a floor with its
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
#include "game/enemy/EnemyBase.h"
#include "game/frame/SceneManager.h"
#include "game/stage/StageController.h"
#include "game/stage/StageSceneInfo.h"

namespace {

// Chapter 1, area 1, floor 5: the longest floor with the most enemies.
constexpr int kChapter = 1, kArea = 1, kFloor = 5;

bool StartTitle(benchmark::State& state) {
  std::string error;
  if (!pomra::bench::StartScene("Title", false, 540, 960, &error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

bool Playing() {
  return pomra::StageController::HasInstance() &&
         pomra::StageController::Instance()->CurrentState() == pomra::StageController::State::Playing;
}

// Enters the floor afresh and plays its first second, so the measured frames
// start with every enemy up and the heroine firing.
bool EnterFloor(benchmark::State& state) {
  pomra::SceneManager::Instance()->ChangeScene("Stage",
                                               std::make_shared<pomra::StageSceneInfo>(kChapter, kArea, kFloor));
  // The floor being left still plays until the scene change takes it away.
  int frames = 0;
  for (; frames < 600 && Playing(); ++frames) engine::Application::Frame();
  for (; frames < 1200 && !Playing(); ++frames) engine::Application::Frame();
  if (!Playing()) {
    state.SkipWithError("the run never reached its first playing frame");
    return false;
  }
  for (int i = 0; i < 30; ++i) engine::Application::Frame();
  return true;
}

int EnemiesStanding() {
  int standing = 0;
  for (const pomra::EnemyBase* e : pomra::StageController::Instance()->Enemys())
    if (e->CurrentHp() > 0) ++standing;
  return standing;
}

// The fight, not its end: the heroine clears this floor in about ten seconds,
// and the clear (experience, the skill draw) is not a frame of play. Before
// the last enemy falls the floor is entered again, off the clock.
void BM_BusiestFloorFrame(benchmark::State& state) {
  if (!StartTitle(state) || !EnterFloor(state)) return;
  int64_t allocations = 0, frames = 0, entries = 1;
  for (auto _ : state) {
    if (!Playing() || EnemiesStanding() < 2) {
      state.PauseTiming();
      if (!EnterFloor(state)) return;
      ++entries;
      state.ResumeTiming();
    }
    const int64_t before = pomra::bench::Allocations();
    engine::Application::Frame();
    allocations += pomra::bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["enemies"] = static_cast<double>(pomra::StageController::Instance()->Enemys().size());
  state.counters["floor_entries"] = static_cast<double>(entries);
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

BENCHMARK(BM_BusiestFloorFrame)->Unit(benchmark::kMicrosecond)->Iterations(900);
BENCHMARK(BM_FloorLoadWithNavMesh)->Unit(benchmark::kMillisecond);

}  // namespace
