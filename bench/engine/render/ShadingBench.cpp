// What a pixel of each kind of mesh surface costs to shade: eight screen-sized
// layers, far to near so every one passes the depth test, drawn offscreen at
// 540 x 960 with one material (unlit, toon-lit, lit by one or two lamps,
// textured), on flat layers (one normal per face, as floors, walls and boxes
// are) and on curved ones (normals bending across the face, as characters
// are). The software rasteriser's time follows the pixels shaded times what
// each costs, so cpu_ns_per_fragment (all threads) compares the kinds without
// the scene around them. Run with LP_NUM_THREADS=1 and pinned to one core
// for the steadiest figures.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <vector>

#include "bench/engine/render/OffscreenScene.h"

namespace engine {
namespace {

constexpr int kLayers = 8;

struct Surface {
  bool toon = false;
  bool textured = false;
  int lamps = 0;
  bool curved = false;
};

// A 16 x 16 square facing the camera (which looks along +z); curved, its
// normals lean out towards its edges as a cylinder's would.
MeshData Layer(bool curved) {
  MeshData m;
  m.name = "layer";
  const int cells = 8;
  for (int y = 0; y <= cells; ++y)
    for (int x = 0; x <= cells; ++x) {
      const float u = static_cast<float>(x) / cells, v = static_cast<float>(y) / cells;
      m.positions.push_back({(u - 0.5f) * 16, (v - 0.5f) * 16, 0});
      m.normals.push_back(curved ? Vector3{(u - 0.5f) * 1.6f, 0.3f, -1}.normalized() : Vector3{0, 0, -1});
      m.uvs.push_back({u * 4, v * 4});
    }
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x) {
      const uint32_t a = y * (cells + 1) + x, b = a + 1, c = a + cells + 2, d = a + cells + 1;
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  return m;
}

void BM_ShadeLayers540(benchmark::State& state, Surface surface) {
  if (!bench::StartOffscreen(state, "Models/Stage/WallBrick.glb")) return;
  Renderer* r = RenderSystem::Get()->renderer();
  const MeshHandle layer = r->CreateMesh(Layer(surface.curved));
  MaterialDef def;
  def.toon = surface.toon;
  def.cull = CullMode::Off;
  def.baseColor = {0.8f, 0.7f, 0.6f, 1};
  if (surface.textured) {
    std::vector<uint8_t> checks(16 * 16 * 4);
    for (int i = 0; i < 16 * 16; ++i)
      for (int c = 0; c < 4; ++c) checks[i * 4 + c] = ((i / 16 + i) % 2 || c == 3) ? 255 : 160;
    def.texture = r->CreateTexture(16, 16, checks.data(), {.linearFilter = true, .repeat = true});
  }
  const MaterialHandle material = r->CreateMaterial(def);
  CameraDef cam;
  cam.position = {0, 0, -10};
  cam.fieldOfView = 40;
  const PointLightDef lamps[] = {{{-2, 1, -2}, {1, 0.9f, 0.75f, 1}, 30, 0.35f}, {{2, -3, -2}, {0.55f, 0.85f, 1, 1}, 30, 1.2f}};

  auto frame = [&] {
    r->BeginFrame();
    r->SetDirectionalLight({Vector3{0.3f, -0.5f, 1}.normalized(), Color::white(), 1});
    for (int i = 0; i < surface.lamps; ++i) r->AddPointLight(lamps[i]);
    for (int i = 0; i < kLayers; ++i)
      r->Submit({layer, material, Matrix4x4::TRS({0, 0, static_cast<float>(kLayers - i)}, {}, Vector3::one())});
    r->RenderCamera(cam);
    r->Present(*RenderSystem::Get()->window());  // ends the frame's fragment count
    r->Finish();
  };
  for (int i = 0; i < 3; ++i) frame();  // the variant compiles, the fragment counter starts
  const std::clock_t cpuBefore = std::clock();
  int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  const int64_t fragments = r->Stats().fragmentsShaded;
  state.counters["cpu_ms_all_threads"] = cpuSeconds * 1000.0 / static_cast<double>(frames);
  if (fragments > 0)
    state.counters["cpu_ns_per_fragment"] = cpuSeconds * 1e9 / static_cast<double>(frames) / static_cast<double>(fragments);
  bench::StopOffscreen(state);
}

BENCHMARK_CAPTURE(BM_ShadeLayers540, unlit, Surface{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShadeLayers540, lit, Surface{.toon = true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShadeLayers540, lit_curved, Surface{.toon = true, .curved = true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShadeLayers540, lit_textured, Surface{.toon = true, .textured = true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShadeLayers540, lit_1_lamp, Surface{.toon = true, .lamps = 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShadeLayers540, lit_2_lamps, Surface{.toon = true, .lamps = 2})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShadeLayers540, lit_curved_1_lamp, Surface{.toon = true, .lamps = 1, .curved = true})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
