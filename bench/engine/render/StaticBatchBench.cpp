// A floor as the stage lays it out (11 x 19 tiles in a ring of brick walls)
// drawn offscreen at 540 x 960, its pieces drawn one by one (argument 0) or
// merged by a StaticBatch on their root in cells of that many units (8, as
// floors do). Merging cuts the draw calls, which a phone's driver pays for
// one by one; the software rasteriser shades the same pixels and transforms
// the same vertices either way, so its time per frame hardly moves. Uses the generated models (found as the game finds them).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/engine/render/OffscreenScene.h"
#include "engine/render/StaticBatch.h"

namespace engine {
namespace {

constexpr int kColumns = 11, kRows = 19;

void BM_FloorDrawn540(benchmark::State& state) {
  if (!bench::StartOffscreen(state, "Models/Stage/WallBrick.glb")) return;
  // The stage camera's view of a floor: from behind its near edge, looking down.
  bench::AddCameraAndSun({0, 26.3f, -9.6f}, {58.5f, 0, 0}, 44.8f, {50, -30, 0});

  GameObject* tiles = World::Get().CreateGameObject("Tiles");
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      const bool wall = row == 0 || col == 0 || row == kRows - 1 || col == kColumns - 1;
      const char* model = wall ? "Models/Stage/WallBrick" : (row + col) % 2 ? "Models/Stage/FloorSand02" : "Models/Stage/FloorSand01";
      bench::Spawn(model, {static_cast<float>(col - kColumns / 2), 0, static_cast<float>(kRows - 1 - row)},
                   tiles->transform());
    }
  if (state.range(0) != 0) tiles->AddComponent<StaticBatch>()->cellSize = static_cast<float>(state.range(0));

  Renderer* r = RenderSystem::Get()->renderer();
  for (int i = 0; i < 3; ++i) Application::Frame();  // the batch starts, first-use caches fill
  for (auto _ : state) {
    Application::Frame();
    r->Finish();
  }
  bench::StopOffscreen(state);
}

BENCHMARK(BM_FloorDrawn540)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
