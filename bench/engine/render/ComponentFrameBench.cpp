// A whole offscreen frame at 540 x 960 through the components: 100 heroine
// copies (body, hair, top, bottom: skinned, outlined, face blend shapes) and
// 150 bullets with trails, over a tiled floor. Uses the generated models
// (found as the game finds them).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/folders/ProgramFolders.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/fx/FxComponents.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/TrailRendererComponent.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Light.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::string GeneratedRoot() {
  const std::string g = pomra::app::FindGenerated();
  return std::filesystem::exists(g + "/Models/Player/Body/body0000.glb") ? g : std::string();
}

GameObject* Spawn(const std::string& path, Vector3 at, Transform* parent = nullptr) {
  auto t = Resources::Load<Template>(path);
  if (!t) return nullptr;
  GameObject* go = t->Instantiate(parent);
  if (go) go->transform()->set_position(at);
  return go;
}

void BM_ComponentFrame100Characters150Bullets(benchmark::State& state) {
  const std::string generated = GeneratedRoot();
  if (generated.empty()) {
    state.SkipWithError(("generated models not found in " + pomra::app::FindGenerated()).c_str());
    return;
  }
  Application::Reset();
  Resources::SetRoots({generated});
  RegisterRenderComponents();
  RegisterFxComponents();
  InstallFxSystem();
  Screen::SetDeviceSize(540, 960);
  RenderConfig cfg;
  cfg.headless = false;
  cfg.offscreen = true;
  std::string error;
  if (!RenderSystem::Start(cfg, &error)) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }

  GameObject* cam = World::Get().CreateGameObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform()->set_position({0, 12, -7});
  cam->transform()->set_eulerAngles({60, 0, 0});
  cam->AddComponent<Camera>()->fieldOfView = 60;
  GameObject* sun = World::Get().CreateGameObject("Sun");
  sun->transform()->set_eulerAngles({50, 30, 0});
  sun->AddComponent<Light>();

  for (int z = -6; z <= 10; ++z)
    for (int x = -5; x <= 5; ++x) Spawn("Models/Stage/FloorGrass01", {float(x), 0, float(z)});
  const char* parts[] = {"Models/Player/Body/body0000", "Models/Player/Hair/hair0001", "Models/Player/Top/top0001",
                         "Models/Player/Bottom/bottom0001"};
  for (int i = 0; i < 100; ++i) {
    GameObject* c = World::Get().CreateGameObject("Character");
    c->transform()->set_position({-4.5f + (i % 10), 0, -4.0f + (i / 10) * 1.2f});
    c->transform()->set_localScale({0.5f, 0.5f, 0.5f});
    for (const char* p : parts) Spawn(p, c->transform()->position(), c->transform());
  }
  std::vector<GameObject*> bullets;
  for (int i = 0; i < 150; ++i) {
    GameObject* b = Spawn("Models/Bullet/Player/Fire", {-4.5f + (i % 15) * 0.6f, 0.6f, -4.0f + (i / 15) * 1.1f});
    if (!b) continue;
    auto* trail = b->AddComponent<TrailRenderer>();
    trail->set_time(0.3f);
    trail->set_startWidth(0.15f);
    bullets.push_back(b);
  }

  Renderer* r = RenderSystem::Get()->renderer();
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 30.0f;
    for (size_t i = 0; i < bullets.size(); ++i) {
      Vector3 p = bullets[i]->transform()->position();
      p.z = -4.0f + static_cast<float>((i / 15) * 1.1) + std::fmod(t * 3.0f, 1.0f);
      bullets[i]->transform()->set_position(p);
    }
    Application::Frame();
    r->Finish();
  }
  state.counters["drawCalls"] = r->Stats().drawCalls;
  state.counters["triangles"] = r->Stats().triangles;
  RenderSystem::Stop();
  Application::Reset();
}

BENCHMARK(BM_ComponentFrame100Characters150Bullets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
