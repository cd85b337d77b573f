// A floor as the stage lays it out (11 x 19 tiles in a ring of brick walls)
// drawn offscreen at 540 x 960, its pieces drawn one by one (argument 0) or
// merged by a StaticBatch on their root in cells of that many units (8, as
// floors do). Merging cuts the draw calls, which a phone's driver pays for
// one by one; the software rasteriser shades the same pixels and transforms
// the same vertices either way, so its time per frame hardly moves. Uses the generated models (found as the game finds them).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/folders/ProgramFolders.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Light.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatch.h"

namespace engine {
namespace {

constexpr int kColumns = 11, kRows = 19;

void BM_FloorDrawn540(benchmark::State& state) {
  const std::string generated = pomra::app::FindGenerated();
  if (!std::filesystem::exists(generated + "/Models/Stage/WallBrick.glb")) {
    state.SkipWithError(("generated models not found in " + generated).c_str());
    return;
  }
  Application::Reset();
  Resources::SetRoots({generated});
  RegisterRenderComponents();
  Screen::SetDeviceSize(540, 960);
  RenderConfig cfg;
  cfg.headless = false;
  cfg.offscreen = true;
  std::string error;
  if (!RenderSystem::Start(cfg, &error)) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  // The stage camera's view of a floor: from behind its near edge, looking down.
  GameObject* cam = World::Get().CreateGameObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform()->set_position({0, 26.3f, -9.6f});
  cam->transform()->set_eulerAngles({58.5f, 0, 0});
  cam->AddComponent<Camera>()->fieldOfView = 44.8f;
  GameObject* sun = World::Get().CreateGameObject("Sun");
  sun->transform()->set_eulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  GameObject* tiles = World::Get().CreateGameObject("Tiles");
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      const bool wall = row == 0 || col == 0 || row == kRows - 1 || col == kColumns - 1;
      const char* model = wall ? "Models/Stage/WallBrick" : (row + col) % 2 ? "Models/Stage/FloorSand02" : "Models/Stage/FloorSand01";
      auto t = Resources::Load<Template>(model);
      GameObject* go = t ? t->Instantiate(tiles->transform()) : nullptr;
      if (go) go->transform()->set_position({static_cast<float>(col - kColumns / 2), 0, static_cast<float>(kRows - 1 - row)});
    }
  if (state.range(0) != 0) tiles->AddComponent<StaticBatch>()->cellSize = static_cast<float>(state.range(0));

  Renderer* r = RenderSystem::Get()->renderer();
  for (int i = 0; i < 3; ++i) Application::Frame();  // the batch starts, first-use caches fill
  for (auto _ : state) {
    Application::Frame();
    r->Finish();
  }
  state.counters["drawCalls"] = r->Stats().drawCalls;
  state.counters["triangles"] = r->Stats().triangles;
  RenderSystem::Stop();
  Application::Reset();
}

BENCHMARK(BM_FloorDrawn540)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
