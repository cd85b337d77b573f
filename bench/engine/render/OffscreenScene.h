#pragma once
// What the drawn benches here share: the generated art found as the game
// finds it, an offscreen context at a phone's size, a camera with a sun, and
// templates placed by path.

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

namespace engine::bench {

// Starts drawing offscreen at 540 x 960 over the generated art, once `probe`
// (a file the bench needs) is there; `registerMore` adds component kinds
// before the context starts. False, with the bench skipped, otherwise.
inline bool StartOffscreen(benchmark::State& state, const std::string& probe, void (*registerMore)() = nullptr) {
  const std::string generated = pomra::app::FindGenerated();
  if (!std::filesystem::exists(generated + "/" + probe)) {
    state.SkipWithError(("generated models not found in " + generated).c_str());
    return false;
  }
  Application::Reset();
  Resources::SetRoots({generated});
  RegisterRenderComponents();
  if (registerMore) registerMore();
  Screen::SetDeviceSize(540, 960);
  RenderConfig cfg;
  cfg.headless = false;
  cfg.offscreen = true;
  std::string error;
  if (!RenderSystem::Start(cfg, &error)) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return false;
  }
  RenderSystem::Get()->renderer()->CountFragments();
  return true;
}

inline void AddCameraAndSun(Vector3 cameraAt, Vector3 cameraAngles, float fieldOfView, Vector3 sunAngles) {
  GameObject* cam = World::Get().CreateGameObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform()->set_position(cameraAt);
  cam->transform()->set_eulerAngles(cameraAngles);
  cam->AddComponent<Camera>()->fieldOfView = fieldOfView;
  GameObject* sun = World::Get().CreateGameObject("Sun");
  sun->transform()->set_eulerAngles(sunAngles);
  sun->AddComponent<Light>();
}

inline GameObject* Spawn(const std::string& path, Vector3 at, Transform* parent = nullptr) {
  auto t = Resources::Load<Template>(path);
  if (!t) return nullptr;
  GameObject* go = t->Instantiate(parent);
  if (go) go->transform()->set_position(at);
  return go;
}

// The frame's draw calls, triangles and (where the driver counts them) the
// fragments it shaded as counters; the context goes.
inline void StopOffscreen(benchmark::State& state) {
  Renderer* r = RenderSystem::Get()->renderer();
  r->Finish();
  const RenderStats& s = r->Stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  if (s.fragmentsShaded >= 0) state.counters["fragments"] = static_cast<double>(s.fragmentsShaded);
  RenderSystem::Stop();
  Application::Reset();
}

}  // namespace engine::bench
