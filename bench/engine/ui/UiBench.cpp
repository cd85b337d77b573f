// Per-frame costs of the UI on the CPU: the walk over a HUD-sized canvas that
// every draw and every tap begins with, the meshes a draw fills, and a ray
// cast through it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace {

using namespace engine;
using namespace engine::ui;

// A list of `rows` entries, each a button frame with an icon and two labels.
Canvas* BuildHud(int rows) {
  Application::Reset();
  GameObject* root = World::Get().CreateGameObject("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  GameObject* list = World::Get().CreateGameObject("List", root->transform());
  auto* lrt = list->AddComponent<RectTransform>();
  lrt->StretchToParent();
  // The group places the rows one under another, which is why a row sets a size but no position.
  list->AddComponent<VerticalLayoutGroup>()->spacing = 8;
  for (int i = 0; i < rows; ++i) {
    GameObject* row = World::Get().CreateGameObject("Row", list->transform());
    row->AddComponent<RectTransform>()->sizeDelta = {1000, 120};
    auto* frame = row->AddComponent<Image>();
    frame->type = ImageType::Sliced;
    frame->border = {16, 16, 16, 16};
    row->AddComponent<Button>();
    GameObject* icon = World::Get().CreateGameObject("Icon", row->transform());
    auto* irt = icon->AddComponent<RectTransform>();
    irt->anchorMin = irt->anchorMax = {0, 0.5f};
    irt->anchoredPosition = {70, 0};
    auto* gauge = icon->AddComponent<Image>();
    gauge->type = ImageType::Filled;
    gauge->fillMethod = FillMethod::Radial360;
    // Fills run from 0.3 to 0.79 and repeat after 50 rows, so the radial gauges differ but none is
    // full.
    gauge->fillAmount = 0.3f + 0.01f * (i % 50);
    for (int k = 0; k < 2; ++k) {
      GameObject* label = World::Get().CreateGameObject("Label", row->transform());
      auto* trt = label->AddComponent<RectTransform>();
      trt->StretchToParent();
      // On a stretched rect `sizeDelta` is added to the parent's size: a 1000 wide row leaves 840
      // for the label.
      trt->sizeDelta = {-160, 0};
      auto* t = label->AddComponent<Text>();
      // Both labels carry markup, so the text work includes tags as well as Japanese glyphs. Row 0
      // reads chapter 1 in bold above a gold 0.
      t->text = k == 0 ? "<b>チャプター " + std::to_string(i + 1) + "</b>"
                       : "<color=#FFD700>" + std::to_string(i * 37) + "</color> ゴールド";
      t->fontSize = 40;
      t->alignment = k == 0 ? TextAnchor::UpperLeft : TextAnchor::LowerRight;
    }
  }
  return canvas;
}

void BM_CollectCanvases(benchmark::State& state) {
  BuildHud(static_cast<int>(state.range(0)));
  // Kept outside the loop so that the vector's storage can serve again on the next pass.
  std::vector<CanvasPass> passes;
  for (auto _ : state) {
    CollectCanvases(passes);
    benchmark::DoNotOptimize(passes.data());
  }
  // Counts the first pass only, which is enough for the single canvas built here; no pass at all
  // gives 0.
  state.counters["elements"] = static_cast<double>(passes.empty() ? 0 : passes[0].elements.size());
  Application::Reset();
}
// Ten rows make 40 objects below the list (row, icon and two labels each), fifty make 200.
BENCHMARK(BM_CollectCanvases)->Arg(10)->Arg(50);

// What DrawCanvases does on the CPU, without a GPU to hand the result to.
void BM_FillMeshes(benchmark::State& state) {
  BuildHud(static_cast<int>(state.range(0)));
  std::vector<CanvasPass> passes;
  UiMesh mesh;
  size_t vertices = 0;
  for (auto _ : state) {
    CollectCanvases(passes);
    // Starts again on each iteration, so the counter shows the vertices of one walk and not a
    // running total.
    vertices = 0;
    for (const CanvasPass& p : passes)
      for (const UiElement& e : p.elements)
        if (e.graphic) {
          e.graphic->PopulateMesh(mesh, e.rect);
          // The mesh is filled from the element's own rect, so its points must still be moved into
          // canvas space. That is part of the cost measured here.
          for (UiVertex& v : mesh.vertices) v.position = e.toCanvas.Apply(v.position);
          vertices += mesh.vertices.size();
        }
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  Application::Reset();
}
BENCHMARK(BM_FillMeshes)->Arg(10)->Arg(50);

void BM_Raycast(benchmark::State& state) {
  BuildHud(static_cast<int>(state.range(0)));
  std::vector<CanvasPass> passes;
  // Collected once, ahead of the timed loop, so the figure covers the ray cast alone and not the
  // walk.
  CollectCanvases(passes);
  for (auto _ : state) benchmark::DoNotOptimize(RaycastScreen(passes, {540, 1900}));
  Application::Reset();
}
BENCHMARK(BM_Raycast)->Arg(10)->Arg(50);

}  // namespace
