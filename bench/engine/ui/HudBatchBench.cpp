// A stage HUD at its heaviest, drawn offscreen at 540 x 960: 40 enemy bars
// (back and fill, nine-sliced from the game's gauge sprites, and hit points)
// and 30 damage numbers. `drawCalls` is the figure to watch: the gauge
// sprites share the UI atlas page, so every bar's back and fill are one draw,
// and every number (bars' and damage) one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTextures.h"
#include "app/folders/ProgramFolders.h"

namespace {

using namespace engine;
using namespace engine::ui;

struct Gpu {
  // Members are destroyed in reverse order, so the renderer goes before the window it was created
  // after.
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::string error;
};

// The lambda runs once, on the first call, and its result is kept until the program ends. A failed
// step leaves `renderer` null and its message in `error`, and later calls get that same failure
// back, so callers must test `renderer` first.
Gpu& Context() {
  static Gpu g = [] {
    Gpu c;
    WindowDef def;
    def.offscreen = true;
    def.targetFps = 0;
    c.window = Window::Create(def, &c.error);
    if (c.window) c.renderer = Renderer::Create(&c.error);
    if (c.renderer) c.renderer->SetScreenSize(540, 960);
    return c;
  }();
  return g;
}

RectTransform* Rect(Transform* parent, Vector2 size, Vector2 position) {
  GameObject* go = World::Get().CreateGameObject("Part", parent);
  auto* rt = go->AddComponent<RectTransform>();
  // Both anchors sit on one point, so the part does not stretch with its parent and `size` can go
  // straight into `sizeDelta`.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return rt;
}

engine::ui::Image* Gauge(Transform* parent, Vector2 size, const char* sprite, Color color) {
  auto* image = Rect(parent, size, {0, 0})->gameObject()->AddComponent<engine::ui::Image>();
  image->sprite = sprite;
  image->type = ImageType::Sliced;
  image->border = {7, 7, 7, 7};
  image->color = color;
  return image;
}

void BuildHud() {
  // The benchmark library may call a benchmark function several times while it settles on an
  // iteration count, so each run starts over with a new HUD.
  Application::Reset();
  Screen::SetDeviceSize(1080, 1920);
  GameObject* root = World::Get().CreateGameObject("Hud");
  root->AddComponent<Canvas>();
  root->AddComponent<RectTransform>();
  for (int i = 0; i < 40; ++i) {
    // Four columns and ten rows: the last bar, i = 39, is in column 3 and row 9, at (760, 1650),
    // still inside the 1080 x 1920 device size.
    const Vector2 at{100.0f + 220.0f * static_cast<float>(i % 4), 300.0f + 150.0f * static_cast<float>(i / 4)};
    RectTransform* bar = Rect(root->transform(), {150, 20}, at);
    Gauge(bar->transform(), {150, 20}, "Textures/UI/gauge_bg", Color::white());
    Gauge(bar->transform(), {120, 14}, "Textures/UI/gauge_fill", {0.45f, 0.95f, 0.4f, 1});
    auto* hp = Rect(bar->transform(), {150, 36}, {75, 30})->gameObject()->AddComponent<Text>();
    // Runs from 100 to 763, so each bar shows three digits.
    hp->text = std::to_string(100 + i * 17);
    hp->fontSize = 30;
  }
  for (int i = 0; i < 30; ++i) {
    // Six columns and five rows; i = 29 lands at (930, 1220).
    const Vector2 at{80.0f + 170.0f * static_cast<float>(i % 6), 380.0f + 210.0f * static_cast<float>(i / 6)};
    auto* t = Rect(root->transform(), {240, 48}, at)->gameObject()->AddComponent<Text>();
    t->text = std::to_string(1000 + i * 37);
    t->fontSize = 38;
  }
}

void BM_HudDrawn540(benchmark::State& state) {
  Gpu& g = Context();
  if (!g.renderer) {
    state.SkipWithError(g.error.c_str());
    return;
  }
  Renderer& r = *g.renderer;
  Resources::SetRoots({pomra::app::FindAssets(), pomra::app::FindGenerated()});
  BuildHud();
  for (int i = 0; i < 3; ++i) {  // glyphs reach the atlas once
    r.BeginFrame();
    DrawCanvases(r);
    r.RenderUi();
  }
  for (auto _ : state) {
    r.BeginFrame();
    DrawCanvases(r);
    r.RenderUi();
    r.Finish();
  }
  // Plain counters are reported as they stand, not divided by iterations or time.
  state.counters["drawCalls"] = r.Stats().drawCalls;
  state.counters["triangles"] = r.Stats().triangles;
  Application::Reset();
  UiTextures::Clear();
}
BENCHMARK(BM_HudDrawn540)->Unit(benchmark::kMicrosecond);

}  // namespace
