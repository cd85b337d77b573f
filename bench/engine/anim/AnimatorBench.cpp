// Cost of stepping animators: a floor holds the heroine and up to a few dozen
// enemies, each stepped once per frame at 30 fps.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/folders/ProgramFolders.h"
#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/ControllerLoader.h"
#include "engine/anim/ProceduralClips.h"

namespace {

std::shared_ptr<const engine::AnimatorController> Load(const char* file) {
  static engine::ClipRegistry clips = [] {
    engine::ClipRegistry r;
    engine::RegisterBuiltinClips(r);
    return r;
  }();
  const std::string path = pomra::app::FindAssets() + "/Animator/" + file;
  engine::ControllerResult r = engine::LoadAnimatorController(path, clips);
  return r.controller;
}

// The heroine switching between run and attack with cross-fades.
void BM_PlayerAnimatorFrame(benchmark::State& state) {
  auto controller = Load("PlayerAnimator.json");
  if (!controller) {
    state.SkipWithError("PlayerAnimator.json did not load");
    return;
  }
  engine::AnimatorRuntime a(controller);
  int frame = 0;
  for (auto _ : state) {
    if (frame % 20 == 0) {
      bool run = (frame / 20) % 2 == 0;
      a.SetBool("Run", run);
      a.SetBool("Attack", !run);
      a.CrossFade(run ? "Run" : "Attack", 0.3f);
    }
    a.Update(1.0f / 30.0f);
    benchmark::DoNotOptimize(a.bonePoses().data());
    ++frame;
  }
}
BENCHMARK(BM_PlayerAnimatorFrame);

// A floor's worth of enemies stepped for one frame.
void BM_EnemyAnimatorsFrame(benchmark::State& state) {
  auto controller = Load("EnemyAnimator.json");
  if (!controller) {
    state.SkipWithError("EnemyAnimator.json did not load");
    return;
  }
  std::vector<engine::AnimatorRuntime> enemies;
  for (int i = 0; i < state.range(0); ++i) {
    enemies.emplace_back(controller);
    enemies.back().SetBool(i % 2 ? "Move" : "Attack1", true);
  }
  for (auto _ : state) {
    for (auto& e : enemies) e.Update(1.0f / 30.0f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnemyAnimatorsFrame)->Arg(40);

}  // namespace
