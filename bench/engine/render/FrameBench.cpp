// Offscreen frame cost at the game's 540 x 960 low-quality size: a floor with
// 100 outlined characters (~500 triangles each) and 150 bullets; and the
// flat blended fill that covers most of a stage frame (the four sun shafts
// hung before its camera and the HUD's top panel), drawn with no texture and
// with a white one that shows the same.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/engine/render/TestMeshes.h"

namespace engine {
namespace {

// Times frames submitted straight to the Renderer, without components. Scene builds one window,
// renderer and set of meshes and materials on first use, and all four benchmarks share them.
// RenderFloor and RenderShafts each hold a timed loop that runs from BeginFrame through the
// submissions and camera to Finish, and a flag picks which of two variants is drawn. When there is
// no renderer, both skip with the stored error.
struct BenchScene {
  // Declared before renderer because members are destroyed in reverse order, so the window
  // outlives the renderer that was created after it.
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::string error;
  MeshHandle ground, body, bullet;
  MaterialHandle groundMat, bodyMat, bulletMat, bulletQuadMat;
  CameraDef camera;
};

// The static is initialised on the first call only, failure included: without a window or renderer
// the half-filled scene is kept, and later calls return it with the same error and no new attempt.
BenchScene& Scene() {
  static BenchScene s = [] {
    BenchScene b;
    WindowDef def;
    def.offscreen = true;
    def.targetFps = 0;
    b.window = Window::Create(def, &b.error);
    // The renderer is created only once there is a window; a failure of either leaves renderer
    // null, which is what callers test.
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
    // The same definition is reused, so the quad material keeps the mesh bullet's colours and
    // unlit look and differs only in blending and queue.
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

// Lays index i out row by row around the origin, in integer steps before scaling. Spot(37, 15,
// 0.8f, 0.6f) is column 7 of row 2, giving x (7 - 7) * 0.8 = 0 and z (2 - 5) * 0.8 = -2.4. The
// fixed 5 centres ten rows, which both 100 items in 10 columns and 150 in 15 fill exactly.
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
  // Sized once outside the loop, so the quad variant allocates nothing here per frame; only centre
  // and size are written and the other fields keep their defaults.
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
      // The shift takes the bullets off the characters' grid; without it both grids would share
      // spots such as x 0, z 0.
      const Vector3 p = Spot(i, 15, 0.8f, 0.6f) + Vector3{0.3f, 0, 0.3f};
      if (bulletQuads) {
        quads[i].center = p;
        quads[i].size = {0.25f, 0.25f};
      } else {
        r.Submit({s.bullet, s.bulletMat, Matrix4x4::TRS(p, {}, Vector3::one()), 14});
      }
    }
    // All 150 quads go in with one call, against 150 separate submissions for the mesh bullets.
    if (bulletQuads) r.SubmitParticles(quads, s.bulletQuadMat, 14);
    r.RenderCamera(s.camera);
    r.Finish();
  }
  state.counters["drawCalls"] = r.Stats().drawCalls;
  state.counters["triangles"] = r.Stats().triangles;
}

// The stage's shafts: strips from the top left, fading in and out along their
// length, ten units before a 44.8 degree camera.
void RenderShafts(benchmark::State& state, bool whiteTexture) {
  BenchScene& s = Scene();
  if (!s.renderer) {
    state.SkipWithError(("no OpenGL context: " + s.error).c_str());
    return;
  }
  Renderer& r = *s.renderer;
  const uint8_t white[4] = {255, 255, 255, 255};
  // A default handle stands for no texture. Shafts and panel both use tex, so the flag switches
  // the two together.
  const TextureHandle tex = whiteTexture ? r.CreateTexture(1, 1, white) : TextureHandle{};
  MaterialDef shaft;
  shaft.toon = false;
  shaft.blend = BlendMode::Additive;
  shaft.renderQueue = RenderQueues::Transparent;
  shaft.texture = tex;
  const MaterialHandle mat = r.CreateMaterial(shaft);
  struct Shaft {
    Vector2 from, to;
    float width, alpha;
  };
  const Shaft shafts[4] = {{{-3.2f, 2.86f}, {0.9f, -2.94f}, 0.9f, 0.16f},
                           {{-2.0f, 3.03f}, {2.4f, -2.37f}, 0.55f, 0.12f},
                           {{-3.6f, 2.6f}, {-0.4f, -3.2f}, 0.7f, 0.1f},
                           {{-0.6f, 3.14f}, {3.4f, -1.26f}, 0.4f, 0.08f}};
  // Scales a shaft's own alpha at each of its five points, with zero at both ends so the strip has
  // no hard edge. The first shaft peaks at 0.16 * 0.83, about 0.13.
  const float alongAlpha[5] = {0, 0.83f, 0.8f, 0.55f, 0};
  std::vector<TrailPoint> points(5);
  CameraDef camera;
  camera.fieldOfView = 44.8f;
  camera.clearColor = {0.9f, 0.85f, 0.6f, 1};
  for (auto _ : state) {
    r.BeginFrame();
    for (const Shaft& sh : shafts) {
      for (int i = 0; i < 5; ++i) {
        // Dividing by 4 makes the five points land on 0, 0.25, 0.5, 0.75 and 1, so both ends of
        // the shaft are hit exactly.
        const float t = static_cast<float>(i) / 4.0f;
        const Vector2 p = sh.from + (sh.to - sh.from) * t;
        // The strip widens by 80 percent along its length. Halfway down the first shaft, t is 0.5,
        // the point is (-1.15, -0.04) and the width 0.9 * 1.4 = 1.26.
        points[i] = {{p.x, p.y, 10}, sh.width * (1 + 0.8f * t), {1, 0.93f, 0.7f, sh.alpha * alongAlpha[i]}, t};
      }
      // Submitted inside the loop because the next shaft overwrites the same five points.
      r.SubmitTrail(points, mat);
    }
    // The panel spans the full 540 width and 110 of the 960 rows, a little over a tenth of the
    // screen.
    r.SubmitSprite({{0, 0, 540, 110}, {0, 0, 1, 1}, tex, {1, 1, 1, 0.35f}});
    r.RenderCamera(camera);
    r.RenderUi();
    r.Finish();
  }
  state.counters["drawCalls"] = r.Stats().drawCalls;
  // The shared renderer outlives this call, and Google Benchmark may call it repeatedly, so what
  // was created here is destroyed here. The texture exists only in the white variant, hence the
  // check.
  r.DestroyMaterial(mat);
  if (tex.valid()) r.DestroyTexture(tex);
}

// The two differ only in the flag, so the gap between their times is the cost of drawing bullets
// as meshes rather than quads.
void BM_Floor100Characters150MeshBullets(benchmark::State& state) { RenderFloor(state, false); }
void BM_Floor100Characters150QuadBullets(benchmark::State& state) { RenderFloor(state, true); }
BENCHMARK(BM_Floor100Characters150MeshBullets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor100Characters150QuadBullets)->Unit(benchmark::kMillisecond);
// Both draw the same shapes and colours, so a difference in time comes from sampling the white
// texture.
void BM_SunShaftsUntextured(benchmark::State& state) { RenderShafts(state, false); }
void BM_SunShaftsWhiteTexture(benchmark::State& state) { RenderShafts(state, true); }
BENCHMARK(BM_SunShaftsUntextured)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SunShaftsWhiteTexture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
