// Offscreen frame cost at the game's 540 x 960 low-quality size: a floor with
// 100 outlined characters (~500 triangles each) and 150 bullets.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/engine/render/TestMeshes.h"

namespace engine {
namespace {

struct BenchScene {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::string error;
  MeshHandle ground, body, bullet;
  MaterialHandle groundMat, bodyMat, bulletMat, bulletQuadMat;
  CameraDef camera;
};

BenchScene& Scene() {
  static BenchScene s = [] {
    BenchScene b;
    WindowDef def;
    def.offscreen = true;
    def.targetFps = 0;
    b.window = Window::Create(def, &b.error);
    if (b.window) b.renderer = Renderer::Create(&b.error);
    if (!b.renderer) return b;
    Renderer& r = *b.renderer;
    r.SetScreenSize(540, 960);
    b.ground = r.CreateMesh(testing::BoxMesh({16, 0.2f, 24}));
    b.body = r.CreateMesh(testing::SphereMesh(0.4f, 16, 16));  // 480 triangles
    b.bullet = r.CreateMesh(testing::SphereMesh(0.12f, 8, 6));
    MaterialDef ground;
    ground.baseColor = {0.55f, 0.8f, 0.5f, 1};
    b.groundMat = r.CreateMaterial(ground);
    MaterialDef body;
    body.baseColor = {0.95f, 0.55f, 0.4f, 1};
    body.lineWidth = 0.02f;
    b.bodyMat = r.CreateMaterial(body);
    MaterialDef bullet;
    bullet.toon = false;
    bullet.baseColor = {1, 0.4f, 0.8f, 1};
    bullet.emissive = {0.6f, 0.2f, 0.4f, 1};
    b.bulletMat = r.CreateMaterial(bullet);
    bullet.blend = BlendMode::Additive;
    bullet.renderQueue = RenderQueues::Transparent;
    b.bulletQuadMat = r.CreateMaterial(bullet);
    b.camera.position = {0, 12, -7};
    b.camera.rotation = Quaternion::Euler(60, 0, 0);
    b.camera.fieldOfView = 40;
    return b;
  }();
  return s;
}

Vector3 Spot(int i, int columns, float spacing, float y) {
  return {(i % columns - columns / 2) * spacing, y, (i / columns - 5) * spacing};
}

void RenderFloor(benchmark::State& state, bool bulletQuads) {
  BenchScene& s = Scene();
  if (!s.renderer) {
    state.SkipWithError(("no OpenGL context: " + s.error).c_str());
    return;
  }
  Renderer& r = *s.renderer;
  std::vector<ParticleQuad> quads(150);
  for (auto _ : state) {
    r.BeginFrame();
    r.Submit({s.ground, s.groundMat, Matrix4x4::identity()});
    for (int i = 0; i < 100; ++i) {
      const Vector3 p = Spot(i, 10, 1.2f, 0.4f);
      r.Submit({s.body, s.bodyMat, Matrix4x4::TRS(p, {}, Vector3::one()), 9});
      r.SubmitBlobShadow({{p.x, 0, p.z}, 0.45f});
    }
    for (int i = 0; i < 150; ++i) {
      const Vector3 p = Spot(i, 15, 0.8f, 0.6f) + Vector3{0.3f, 0, 0.3f};
      if (bulletQuads) {
        quads[i].center = p;
        quads[i].size = {0.25f, 0.25f};
      } else {
        r.Submit({s.bullet, s.bulletMat, Matrix4x4::TRS(p, {}, Vector3::one()), 14});
      }
    }
    if (bulletQuads) r.SubmitParticles(quads, s.bulletQuadMat, 14);
    r.RenderCamera(s.camera);
    r.Finish();
  }
  state.counters["drawCalls"] = r.Stats().drawCalls;
  state.counters["triangles"] = r.Stats().triangles;
}

void BM_Floor100Characters150MeshBullets(benchmark::State& state) { RenderFloor(state, false); }
void BM_Floor100Characters150QuadBullets(benchmark::State& state) { RenderFloor(state, true); }
BENCHMARK(BM_Floor100Characters150MeshBullets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor100Characters150QuadBullets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
