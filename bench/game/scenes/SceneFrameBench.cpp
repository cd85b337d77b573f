// Whole frames of the game's own scenes, started as the executable starts
// them: the simulation alone (headless) with the heap allocations a steady
// frame makes (the goal is none), and the frame drawn offscreen at the phone's
// low-quality 540 x 960 with the resident memory after the run (flat when the
// driver's queue is bounded). The stage is drawn on the heaviest authored
// floor of the first area (the heroine, five enemies, their bullets, the
// HUD), over a fixed stretch of play so every run measures the same frames.
// Drawn frames also report the fragments the last one shaded, where the
// driver counts them (desktop GL).
// Run pinned to two cores for the software rasteriser figures:
// taskset -c 0,1 bench_game_scenes

#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/AllocationCounter.h"
#include "bench/game/scenes/SceneSupport.h"
#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kWarmFrames = 90;  // past the title's first second and every first-use cache

// Chapter 1, area 1, floor 5: the longest floor with the most enemies.
constexpr int kChapter = 1, kArea = 1, kFloor = 5;
constexpr int kStageWarmFrames = 30;     // her first shots are out, the HUD has settled
constexpr int kStageMeasuredFrames = 90;  // three seconds of the fight

void MeasureFrames(benchmark::State& state, bool draw, int warmFrames) {
  if (draw) engine::RenderSystem::Get()->renderer()->CountFragments();
  for (int i = 0; i < warmFrames; ++i) engine::Application::Frame();
  const double rssBefore = pomra::bench::ResidentMegabytes();
  const int64_t before = pomra::bench::Allocations();
  const double cpuBefore = pomra::bench::ProcessCpuSeconds();
  int64_t frames = 0;
  for (auto _ : state) {
    engine::Application::Frame();
    ++frames;
  }
  if (draw) engine::RenderSystem::Get()->renderer()->Finish();
  state.counters["allocs_per_frame"] =
      static_cast<double>(pomra::bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["rss_growth_mb"] = pomra::bench::ResidentMegabytes() - rssBefore;
  // All threads' CPU per frame; on two cores the frame takes at least half of it.
  state.counters["cpu_ms_all_threads"] =
      (pomra::bench::ProcessCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(frames);
  if (draw) {
    const engine::RenderStats& s = engine::RenderSystem::Get()->renderer()->Stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    // The last frame's fill, free of timing noise: the rasteriser's work follows it.
    if (s.fragmentsShaded >= 0) state.counters["fragments"] = static_cast<double>(s.fragmentsShaded);
  }
  pomra::bench::StopScene();
}

void SceneFrame(benchmark::State& state, const char* scene, bool draw) {
  std::string error;
  if (!pomra::bench::StartScene(scene, draw, 540, 960, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  MeasureFrames(state, draw, kWarmFrames);
}

void BM_StageDrawn540(benchmark::State& state) {
  std::string error;
  if (!pomra::bench::StartRun(kChapter, kArea, kFloor, true, 540, 960, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  MeasureFrames(state, true, kStageWarmFrames);
}

void BM_TitleHeadless(benchmark::State& state) { SceneFrame(state, "Title", false); }
void BM_ShowcaseHeadless(benchmark::State& state) { SceneFrame(state, "ModelShowcase", false); }
void BM_TitleDrawn540(benchmark::State& state) { SceneFrame(state, "Title", true); }
void BM_ShowcaseDrawn540(benchmark::State& state) { SceneFrame(state, "ModelShowcase", true); }

BENCHMARK(BM_TitleHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowcaseHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleDrawn540)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowcaseDrawn540)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageDrawn540)->Unit(benchmark::kMillisecond)->Iterations(kStageMeasuredFrames);

}  // namespace
