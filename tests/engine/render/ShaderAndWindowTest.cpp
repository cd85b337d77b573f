/*
 * Covers the parts around drawing a scene: building shader programs, the offscreen window, the
 * screen's size, and the choice of what need not be drawn. The shader tests call the detail layer
 * directly, while the others go through the renderer and read its statistics. Culling is judged by
 * draw calls: each mesh there has a plain material and costs one call when drawn and none when
 * skipped. Tests that loop over cases call BeginFrame each time so that nothing stays queued from
 * the case before.
 */
#include <SDL2/SDL.h>

#include "engine/render/detail/GlShader.h"
#include "engine/render/detail/MeshPrograms.h"
#include "engine/render/detail/ShaderSources.h"
#include "tests/engine/render/SceneHelpers.h"

namespace engine::testing {
namespace {

using ShaderAndWindow = GlTest;

TEST_F(ShaderAndWindow, ShadersAlsoBuildAsGlslEs300) {
  // With this extension a desktop driver accepts ES 3.00 shaders, so the phone's flavour can be
  // compiled without a phone.
  if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) GTEST_SKIP() << "driver cannot compile GLSL ES here";
  std::string error;
  GLuint id = detail::BuildProgram("dynamic", detail::kDynamicVertex, detail::kDynamicFragment,
                                   detail::GlslFlavor::Es300, &error);
  EXPECT_NE(id, 0u) << error;
  glDeleteProgram(id);
  // Every mesh variant a draw can ask for, on both flavours: a variant that
  // only breaks on the phone's compiler would show as missing meshes there.
  for (detail::GlslFlavor flavor : {detail::GlslFlavor::Es300, detail::GlslFlavor::Desktop330}) {
    detail::MeshPrograms programs;
    // The flavour is set on a fresh set of programs before the first Get, so no program built for
    // the other flavour can be handed out.
    programs.SetFlavor(flavor);
    for (unsigned v = 0; v < detail::MeshVariant::Count; ++v) {
      // Some flag combinations normalise to another one and share its program. Only those that
      // stand for themselves are built here.
      if (detail::NormalizeVariant(v) != v) continue;
      error.clear();
      EXPECT_NE(programs.Get(v, &error), nullptr) << detail::VariantDefines(v) << error;
    }
  }
}

// Variants no draw asked for are built one at a time after the first frame,
// skipping those already built, until every one is.
TEST_F(ShaderAndWindow, VariantsAreBuiltOneAtATimeUntilAllAre) {
  detail::MeshPrograms programs;
  // This builds one program, which is why the loop below starts at 1. With N distinct variants
  // BuildNext succeeds N - 1 times and then reports that nothing is left.
  ASSERT_NE(programs.Get(detail::MeshVariant::Lit), nullptr);
  int all = 0;
  for (unsigned v = 0; v < detail::MeshVariant::Count; ++v) all += detail::NormalizeVariant(v) == v;
  for (int built = 1; built < all; ++built) {
    EXPECT_TRUE(programs.BuildNext());
    EXPECT_EQ(programs.Built(), built + 1);
  }
  EXPECT_FALSE(programs.BuildNext());
  EXPECT_EQ(programs.Built(), all);
}

TEST_F(ShaderAndWindow, ShaderErrorsNameTheShaderAndStage) {
  std::string error;
  // The vertex source is the working one, so the error has to point at the fragment stage.
  EXPECT_EQ(detail::BuildProgram("broken", detail::kDynamicVertex, "void main() { nope; }",
                                 detail::GlslFlavor::Desktop330, &error),
            0u);
  EXPECT_NE(error.find("shader 'broken' fragment stage"), std::string::npos) << error;
}

TEST_F(ShaderAndWindow, OffscreenPresentAndEventsAreHarmless) {
  Window& w = *SharedGl().window;
  EXPECT_TRUE(w.IsOffscreen());
  r->RenderCamera(FrontCamera());
  r->Present(w);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // True is expected for the quit event, false for a key that the window takes no lasting action
  // on.
  EXPECT_TRUE(w.HandleEvent(&quit));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  EXPECT_FALSE(w.HandleEvent(&key));
  EXPECT_FALSE(w.IsFullscreen()) << "a hidden window never goes full screen";
  EXPECT_FALSE(w.Describe().empty());
}

TEST_F(ShaderAndWindow, ScreenSizeFollowsTheCallerAndScreenTargetSurvivesDestroy) {
  r->SetScreenSize(1080, 1920);
  EXPECT_EQ(r->ScreenWidth(), 1080);
  EXPECT_EQ(r->ReadPixels().height, 1920);
  // Destroying the screen's own target must have no effect: the next read still gives a picture
  // 1080 wide.
  r->DestroyRenderTarget(r->ScreenTarget());
  EXPECT_EQ(r->ReadPixels().width, 1080);
  // Returns to the size at which the pixel positions in the other tests are given, and shows that
  // the screen can shrink as well as grow.
  r->SetScreenSize(540, 960);
  EXPECT_EQ(r->ReadPixels().width, 540);
}

TEST_F(ShaderAndWindow, MeshesOutsideTheViewAreNotDrawn) {
  MeshHandle sphere = r->CreateMesh(SphereMesh(1));
  MaterialHandle m = r->CreateMaterial(Flat(Color::white()));
  r->Submit({sphere, m, Matrix4x4::identity()});
  r->Submit({sphere, m, Matrix4x4::TRS({0, 0, -20}, {}, Vector3::one())});  // behind the camera
  r->Submit({sphere, m, Matrix4x4::TRS({40, 0, 0}, {}, Vector3::one())});   // far to the side
  r->RenderCamera(FrontCamera());
  EXPECT_EQ(r->Stats().drawCalls, 1);
}

// A long, thin thing lying beside the view (a row of merged scenery) has a
// sphere reaching well into the view; its box does not, and it is skipped.
// Turned toward the view, the same thing reaches in and is drawn.
TEST_F(ShaderAndWindow, LongThingsBesideTheViewAreCulledByTheirBox) {
  const MeshHandle rod = r->CreateMesh(BoxMesh({0.2f, 0.2f, 20}));
  const MaterialHandle m = r->CreateMaterial(Flat(Color::white()));
  // The rod is 20 long, so a sphere around it at x = 7 reaches to about x = -3, into the view,
  // while its box stays between 6.9 and 7.1. Turned by 90 degrees it spans x -3 to 17. Stretched
  // 80 times its width becomes 16, from x = -1 to 15.
  const struct {
    const char* name;
    Matrix4x4 model;
    bool drawn;
  } cases[] = {
      {"alongside the view, off to the right", Matrix4x4::TRS({7, 0, 0}, {}, Vector3::one()), false},
      {"turned across the view", Matrix4x4::TRS({7, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one()), true},
      {"stretched across it", Matrix4x4::TRS({7, 0, 0}, {}, {80, 1, 1}), true},
  };
  for (const auto& c : cases) {
    r->BeginFrame();
    r->Submit({rod, m, c.model});
    r->RenderCamera(FrontCamera());
    EXPECT_EQ(r->Stats().drawCalls, c.drawn ? 1 : 0) << c.name;
  }
}

TEST_F(ShaderAndWindow, PosedAndBlendedMeshesAreCulledWhereTheyEndUp) {
  MeshData skinned = SphereMesh(1);
  BindAll(skinned, 1);
  MeshData blended = SphereMesh(1);
  // At full weight this shape moves every vertex 30 along x, so the mesh ends up far from the
  // bounds it has at rest.
  blended.morphTargets.push_back({"reach", std::vector<Vector3>(blended.vertexCount(), {30, 0, 0}), {}});
  const MeshHandle skin = r->CreateMesh(skinned), blend = r->CreateMesh(blended);
  const MaterialHandle m = r->CreateMaterial(Flat(Color::white()));
  const Matrix4x4 outOfView = Matrix4x4::TRS({40, 0, 0}, {}, Vector3::one());
  // The bone acts first and the model matrix after it. Placed at x = 40 and posed by -40, the
  // sphere is back at the origin. In the last case the centre is at z = -14, behind the camera at
  // -10; at radius 1 nothing would show, but grown to radius 8 it reaches z = -6, in front of it.
  const struct {
    const char* name;
    Matrix4x4 model, bone;  // bone 1 carries every vertex
    bool drawn;
  } skinCases[] = {
      {"at rest in view", Matrix4x4::identity(), Matrix4x4::identity(), true},
      {"posed out of view", Matrix4x4::identity(), outOfView, false},
      {"placed out of view, posed back in", outOfView, Matrix4x4::TRS({-40, 0, 0}, {}, Vector3::one()), true},
      {"bone grown huge", Matrix4x4::TRS({0, 0, -14}, {}, Vector3::one()), Matrix4x4::TRS({}, {}, {8, 8, 8}), true},
  };
  for (const auto& c : skinCases) {
    r->BeginFrame();
    const Matrix4x4 bones[2] = {outOfView, c.bone};  // bone 0 moves nothing, yet lies far away
    r->Submit({skin, m, c.model, 0, bones});
    r->RenderCamera(FrontCamera());
    EXPECT_EQ(r->Stats().drawCalls, c.drawn ? 1 : 0) << c.name;
  }
  // The bounds must follow the weights. Placed at x = -30 with weight 1 the mesh lands at the
  // origin and is drawn, though its rest position is out of view.
  const struct {
    const char* name;
    Matrix4x4 model;
    float weight;
    bool drawn;
  } blendCases[] = {
      {"rest in view", Matrix4x4::identity(), 0.0f, true},
      {"rest out of view", Matrix4x4::TRS({-40, 0, 0}, {}, Vector3::one()), 0.0f, false},
      {"shape reaching into view", Matrix4x4::TRS({-30, 0, 0}, {}, Vector3::one()), 1.0f, true},
  };
  for (const auto& c : blendCases) {
    r->BeginFrame();
    const float weights[1] = {c.weight};
    r->Submit({blend, m, c.model, 0, {}, weights});
    r->RenderCamera(FrontCamera());
    EXPECT_EQ(r->Stats().drawCalls, c.drawn ? 1 : 0) << c.name;
  }
}

TEST_F(ShaderAndWindow, AFrameWithEveryKindOfItemLeavesNoGlError) {
  // glGetError hands out one recorded error per call, so it is called until none is left.
  // Otherwise an error from an earlier test would be blamed on this frame.
  while (glGetError() != GL_NO_ERROR) {
  }
  MeshData skinned = SphereMesh(1);
  BindAll(skinned, 3);
  skinned.morphTargets.push_back({"puff", std::vector<Vector3>(skinned.vertexCount(), {0, 0.1f, 0}), {}});
  MeshHandle mesh = r->CreateMesh(skinned);
  MaterialDef outlined = Flat(Color::white(), true);
  outlined.lineWidth = 0.05f;
  MaterialHandle m = r->CreateMaterial(outlined);
  const Matrix4x4 bones[4];
  const float weights[1] = {0.5f};
  RenderTargetHandle rt = r->CreateRenderTarget(128, 128);
  r->AddPointLight({});
  r->Submit({mesh, m, Matrix4x4::identity(), 0, bones, weights});
  r->SubmitBlobShadow({});
  r->SubmitLine({});
  const TrailPoint trail[] = {{{0, 0, 0}}, {{1, 0, 0}}};
  r->SubmitTrail(trail, {});
  const ParticleQuad quad;
  r->SubmitParticles(std::span(&quad, 1), {});
  // The cameras draw to different targets, so neither picture replaces the other and both are
  // counted. Between them they cover both projections and a clear of depth only.
  CameraDef cams[2] = {FrontCamera(), FrontCamera()};
  cams[0].target = rt;
  cams[1].projection = ProjectionKind::Orthographic;
  cams[1].clear = ClearMode::DepthOnly;
  r->RenderCameras(cams);
  // Samples the target that the first camera drew in this same frame, with a clip rectangle
  // covering a quarter of the sprite.
  r->SubmitSprite({{0, 0, 64, 64}, {0, 0, 1, 1}, r->TargetTexture(rt), Color::white(), {0, 0, 32, 32}});
  r->RenderUi();
  r->Present(*SharedGl().window);
  r->ReadPixels(rt);
  // Errors stay recorded until they are asked for, so one check at the end covers everything since
  // the loop above, including Present and the read back.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(r->Stats().cameras, 2);
  r->DestroyRenderTarget(rt);
}

TEST_F(ShaderAndWindow, ACameraWhosePictureALaterOneClearsIsNotDrawn) {
  MeshHandle sphere = r->CreateMesh(SphereMesh(1));
  MaterialHandle m = r->CreateMaterial(Flat(Color::white()));
  RenderTargetHandle rt = r->CreateRenderTarget(64, 64);
  struct Case {
    const char* name;
    ClearMode laterClear;
    ViewportRect laterViewport;
    bool laterOnOtherTarget;
    int cameras;  // drawn
  };
  // The earlier camera may be left out only if the later one draws to the same target, clears both
  // colour and depth, and covers the whole picture. Each case after the first breaks one of these
  // conditions, and then both cameras must be drawn.
  const Case cases[] = {
      {"cleared whole", ClearMode::ColorAndDepth, {}, false, 1},
      {"later clears depth only", ClearMode::DepthOnly, {}, false, 2},
      {"later clears nothing", ClearMode::Nothing, {}, false, 2},
      {"later covers a part", ClearMode::ColorAndDepth, {0, 0, 1, 0.5f}, false, 2},
      {"later draws elsewhere", ClearMode::ColorAndDepth, {}, true, 2},
  };
  for (const Case& c : cases) {
    r->BeginFrame();
    r->Submit({sphere, m, Matrix4x4::identity()});
    CameraDef cams[2] = {FrontCamera(), FrontCamera()};
    cams[0].depth = -1;
    cams[0].clearColor = Color::red();
    cams[1].clear = c.laterClear;
    cams[1].viewport = c.laterViewport;
    if (c.laterOnOtherTarget) cams[1].target = rt;
    r->RenderCameras(cams);
    EXPECT_EQ(r->Stats().cameras, c.cameras) << c.name;
    // One sphere without an outline costs one draw per camera, so the draw calls equal the
    // cameras. A skipped camera must therefore save its draws too, not just its place in the
    // count.
    EXPECT_EQ(r->Stats().drawCalls, c.cameras) << c.name;
  }
  // The screen named by its handle is the same target as the empty handle.
  r->BeginFrame();
  CameraDef cams[2] = {FrontCamera(), FrontCamera()};
  cams[0].target = r->ScreenTarget();
  // The first camera is dropped only if both handles are resolved to the screen before they are
  // compared. Comparing them as they stand would draw both.
  r->RenderCameras(cams);
  EXPECT_EQ(r->Stats().cameras, 1);
  r->DestroyRenderTarget(rt);
}

}  // namespace
}  // namespace engine::testing
