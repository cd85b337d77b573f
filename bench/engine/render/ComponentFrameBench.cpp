// A whole offscreen frame at 540 x 960 through the components: 100 heroine
// copies (body, hair, top, bottom: skinned, outlined, face blend shapes) and
// 150 bullets with trails, over a tiled floor. Uses the generated models
// (found as the game finds them).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/engine/render/OffscreenScene.h"
#include "engine/fx/FxComponents.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/TrailRendererComponent.h"

namespace engine {
namespace {

using bench::Spawn;

// Times Application::Frame plus Renderer::Finish on a scene spawned from templates. RegisterFx is
// handed to StartOffscreen, which calls it after resetting the application and before starting the
// render system. If that start fails the run is already marked as skipped and the benchmark
// returns without building anything. Otherwise it spawns floor, characters and bullets, moves the
// bullets by hand before each frame, and ends with StopOffscreen, which still needs the renderer
// for its counters.
void RegisterFx() {
  RegisterFxComponents();
  InstallFxSystem();
}

void BM_ComponentFrame100Characters150Bullets(benchmark::State& state) {
  if (!bench::StartOffscreen(state, "Models/Player/Body/body0000.glb", RegisterFx)) return;
  bench::AddCameraAndSun({0, 12, -7}, {60, 0, 0}, 60, {50, 30, 0});

  for (int z = -6; z <= 10; ++z)
    for (int x = -5; x <= 5; ++x) Spawn("Models/Stage/FloorGrass01", {float(x), 0, float(z)});
  const char* parts[] = {"Models/Player/Body/body0000", "Models/Player/Hair/hair0001", "Models/Player/Top/top0001",
                         "Models/Player/Bottom/bottom0001"};
  for (int i = 0; i < 100; ++i) {
    GameObject* c = World::Get().CreateGameObject("Character");
    c->transform()->set_position({-4.5f + (i % 10), 0, -4.0f + (i / 10) * 1.2f});
    c->transform()->set_localScale({0.5f, 0.5f, 0.5f});
    // Spawn parents the part first and places it afterwards, so it is given the character's own
    // position to keep the part on its parent.
    for (const char* p : parts) Spawn(p, c->transform()->position(), c->transform());
  }
  std::vector<GameObject*> bullets;
  for (int i = 0; i < 150; ++i) {
    GameObject* b = Spawn("Models/Bullet/Player/Fire", {-4.5f + (i % 15) * 0.6f, 0.6f, -4.0f + (i / 15) * 1.1f});
    // Spawn returns null when the template does not load; such a bullet is left out, so the loop
    // below needs no check.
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
      // Worked out afresh from the row and t, so no error builds up. Bullets cover 0.1 units a
      // frame and jump back after 1 unit: bullet 37 is in row 2 and runs from z -1.8 to just short
      // of -0.8.
      p.z = -4.0f + static_cast<float>((i / 15) * 1.1) + std::fmod(t * 3.0f, 1.0f);
      bullets[i]->transform()->set_position(p);
    }
    Application::Frame();
    // Finish is inside the timed loop so that its cost counts towards the frame.
    r->Finish();
  }
  bench::StopOffscreen(state);
}

BENCHMARK(BM_ComponentFrame100Characters150Bullets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
