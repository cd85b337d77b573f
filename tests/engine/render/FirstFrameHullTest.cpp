// A cold start's first frame draws outline hulls with the surface's own
// program (the hull program's first draw comes a frame later); the hulls must
// look exactly as the hull program draws them.

#include <memory>

#include "tests/engine/render/SceneHelpers.h"

namespace engine::testing {
namespace {

// One kind of surface to draw a hull around. The name also becomes the test's suffix, so it has to
// be unique among the cases.
struct HullCase {
  const char* name;
  bool toon, textured;
  BlendMode blend;
};

class FirstFrameHull : public ::testing::TestWithParam<HullCase> {};

TEST_P(FirstFrameHull, LooksAsTheHullProgramDrawsIt) {
  const HullCase& c = GetParam();
  GlContext& gl = SharedGl();
  if (!gl.renderer) GTEST_SKIP() << "no OpenGL context: " << gl.error;
  // Creating a renderer issues GL calls, so the shared window's context has to be current first.
  gl.window->MakeCurrent();
  std::string error;
  std::unique_ptr<Renderer> r = Renderer::Create(&error);  // its first frame is the one under test
  ASSERT_NE(r, nullptr) << error;
  r->SetScreenSize(270, 480);
  MaterialDef m = Flat({0.9f, 0.2f, 0.2f, 0.6f}, c.toon);
  m.blend = c.blend;
  // A blended surface has to be drawn after the opaque ones to have something to blend with.
  if (c.blend != BlendMode::Opaque) m.renderQueue = RenderQueues::Transparent;
  m.lineWidth = 0.15f;
  m.lineColor = {0.1f, 0.8f, 0.3f, 0.7f};
  // Uneven colours and alphas: if the surface's texture leaked into the hull, the first frame
  // would differ from the later one.
  const uint8_t texels[16] = {255, 255, 255, 128, 90, 200, 40, 128, 30, 60, 250, 20, 255, 0, 255, 200};
  if (c.textured) m.texture = r->CreateTexture(2, 2, texels);
  const MeshHandle sphere = r->CreateMesh(SphereMesh(2));
  const MaterialHandle mat = r->CreateMaterial(m);
  auto frame = [&] {
    r->BeginFrame();
    r->Submit({sphere, mat, Matrix4x4::identity()});
    r->RenderCamera(FrontCamera());
    return r->ReadPixels();
  };
  // The declarators are initialised from left to right, so the first image really is this
  // renderer's first frame.
  const Image first = frame(), later = frame();
  // The point lies just beyond the sphere's surface at 2, where only the hull can add colour.
  const Vector3 rim = PixelOf(FrontCamera(), {2.07f, 0, 0}, 270, 480);
  EXPECT_GT(first.at(static_cast<int>(rim.x), static_cast<int>(rim.y))[1], 0) << c.name << ": the hull shows round the sphere";
  EXPECT_TRUE(first.pixels == later.pixels) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Surfaces, FirstFrameHull,
                         ::testing::Values(HullCase{"lit", true, false, BlendMode::Opaque},
                                           HullCase{"lit textured", true, true, BlendMode::Opaque},
                                           HullCase{"unlit textured", false, true, BlendMode::Opaque},
                                           HullCase{"lit faded", true, false, BlendMode::Alpha}),
                         [](const ::testing::TestParamInfo<HullCase>& p) {
                           std::string n = p.param.name;
                           // GoogleTest allows only letters, digits and underscores here, so "lit
                           // textured" becomes "lit_textured".
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace engine::testing
