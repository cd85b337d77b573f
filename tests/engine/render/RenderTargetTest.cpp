/*
 * Draws into render targets and onto the screen, then checks single pixels of the picture read
 * back. Most checks turn on orientation and coverage: which way up a target, a texture or a saved
 * PNG is, what a clip rectangle cuts, and what the UI covers. Submitted items stay queued until
 * the next BeginFrame, so a later camera in the same test would draw them again unless its mask
 * hides them. UI sprites are submitted after the camera has drawn and appear once RenderUi runs.
 */
#include <cstdio>
#include <filesystem>

#include "tests/engine/render/SceneHelpers.h"
#include "tests/TestTempDir.h"

namespace engine::testing {
namespace {

class RenderTarget : public GlTest {
 protected:
  // An orthographic view of a red box in the upper half of a green picture.
  void RenderBoxInto(RenderTargetHandle target) {
    // The box spans y 1.5 to 3.5 in a view reaching from -5 to 5. In a picture 256 high that is
    // about rows 38 to 90, with the box's centre on row 64. Being off centre, it shows at once if
    // the picture is upside down.
    MeshHandle box = r->CreateMesh(BoxMesh({2, 2, 2}));
    MaterialHandle red = r->CreateMaterial(Flat(Color::red()));
    r->BeginFrame();
    r->Submit({box, red, Matrix4x4::TRS({0, 2.5f, 0}, {}, Vector3::one())});
    CameraDef cam = FrontCamera();
    cam.projection = ProjectionKind::Orthographic;
    cam.orthographicSize = 5;
    cam.clearColor = Color::green();
    cam.target = target;
    r->RenderCamera(cam);
  }
};

TEST_F(RenderTarget, PictureIsUprightInTheTargetAndOnAUiQuad) {
  RenderTargetHandle rt = r->CreateRenderTarget(256, 256);
  ASSERT_TRUE(rt.valid());
  RenderBoxInto(rt);

  Image direct = r->ReadPixels(rt);
  ASSERT_EQ(direct.width, 256);
  EXPECT_LT(ColorDiff(direct.at(128, 64), Color::red()), 3) << "box in the top half";
  EXPECT_LT(ColorDiff(direct.at(128, 200), Color::green()), 3);

  CameraDef screen = FrontCamera();
  // The box is still queued from RenderBoxInto, so an empty mask is needed to keep it off the
  // screen. This camera only clears to black.
  screen.cullingMask = 0;
  r->RenderCamera(screen);
  // The quad is as large as the target, so target pixel (x, y) lands at (100 + x, 300 + y) and the
  // same two spots can be checked again.
  r->SubmitSprite({{100, 300, 256, 256}, {0, 0, 1, 1}, r->TargetTexture(rt)});
  r->RenderUi();
  Image img = r->ReadPixels();
  EXPECT_LT(ColorDiff(img.at(100 + 128, 300 + 64), Color::red()), 3);
  EXPECT_LT(ColorDiff(img.at(100 + 128, 300 + 200), Color::green()), 3);
  EXPECT_LT(ColorDiff(img.at(50, 50), Color::black()), 3) << "outside the quad";
  r->DestroyRenderTarget(rt);
  EXPECT_FALSE(r->TargetTexture(rt).valid());
}

TEST_F(RenderTarget, ViewerSizedTargetKeepsAlphaWhereNothingWasDrawn) {
  RenderTargetHandle rt = r->CreateRenderTarget(2048, 2048);
  ASSERT_TRUE(rt.valid());
  r->BeginFrame();
  CameraDef cam = FrontCamera();
  cam.clearColor = Color::clear();
  cam.target = rt;
  r->Submit({r->CreateMesh(SphereMesh(1)), r->CreateMaterial(Flat(Color::white())), Matrix4x4::identity()});
  r->RenderCamera(cam);
  Image img = r->ReadPixels(rt);
  ASSERT_EQ(img.width, 2048);
  EXPECT_EQ(img.at(10, 10)[3], 0);
  EXPECT_EQ(img.at(1024, 1024)[3], 255);
  r->DestroyRenderTarget(rt);
}

TEST_F(RenderTarget, UiClipRectCutsSprites) {
  CameraDef screen = FrontCamera();
  r->RenderCamera(screen);
  SpriteDef s;
  s.rect = {0, 0, 540, 960};
  s.color = Color::white();
  // The sprite covers the whole screen, but only x 100 to 150 and y 200 to 250 may show. Of the
  // samples, (120, 220) is inside, (90, 220) is left of it and (120, 260) is below.
  s.clip = {100, 200, 50, 50};
  r->SubmitSprite(s);
  r->RenderUi();
  Image img = r->ReadPixels();
  EXPECT_EQ(Brightness(img.at(120, 220)), 255);
  EXPECT_EQ(Brightness(img.at(90, 220)), 0);
  EXPECT_EQ(Brightness(img.at(120, 260)), 0);
}

// The UI pass tests depth (it shares the blob shadows' draw state), so it must
// stay in front of geometry however close to the camera that was drawn.
TEST_F(RenderTarget, UiCoversGeometryRightAtTheNearPlane) {
  CameraDef cam = FrontCamera();
  r->BeginFrame();
  // Its front face 0.05 past the near plane, filling the view.
  r->Submit({r->CreateMesh(BoxMesh({4, 4, 2})), r->CreateMaterial(Flat(Color::red())),
             Matrix4x4::TRS({0, 0, cam.position.z + cam.nearClip + 0.05f + 1}, {}, Vector3::one())});
  r->RenderCamera(cam);
  // Without this guard the last check would pass even if the box had never been drawn and the
  // sprite had nothing to cover.
  ASSERT_LT(ColorDiff(r->ReadPixels().at(270, 480), Color::red()), 3) << "the box fills the view";
  SpriteDef s;
  s.rect = {0, 0, 540, 960};
  s.color = Color::white();
  r->SubmitSprite(s);
  r->RenderUi();
  EXPECT_EQ(Brightness(r->ReadPixels().at(270, 480)), 255);
}

TEST_F(RenderTarget, ScreenshotPngMatchesTheReadBack) {
  RenderBoxInto({});
  const std::string path = pomra::testing::TestTempPath("render_screenshot_test").string() + ".png";
  std::string error;
  ASSERT_TRUE(r->SaveScreenshot(path, {}, &error)) << error;
  Image png = LoadPng(path, &error);
  ASSERT_FALSE(png.empty()) << error;
  Image live = r->ReadPixels();
  EXPECT_EQ(png.width, 540);
  EXPECT_EQ(png.height, 960);
  // Compares every byte. The picture has red only in its upper half, so rows written in the wrong
  // order could not match.
  EXPECT_EQ(png.pixels, live.pixels);
  std::remove(path.c_str());
}

TEST_F(RenderTarget, TexturesKeepTheirTopRowAtVZero) {
  // Top row red, bottom row blue: v = 0 must show red at the quad's top.
  const uint8_t px[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  TextureHandle tex = r->CreateTexture(2, 2, px, {false, false});
  EXPECT_EQ(r->TextureSize(tex).x, 2.0f);
  r->RenderCamera(FrontCamera());
  r->SubmitSprite({{0, 0, 100, 100}, {0, 0, 1, 1}, tex});
  r->RenderUi();
  Image img = r->ReadPixels();
  // Rows 10 and 90 keep well away from the middle of the quad, where filtering could mix the two
  // texture rows.
  EXPECT_LT(ColorDiff(img.at(50, 10), Color::red()), 3);
  EXPECT_LT(ColorDiff(img.at(50, 90), Color::blue()), 3);
  r->DestroyTexture(tex);
  // A destroyed handle reports size zero, so it can still be asked about.
  EXPECT_EQ(r->TextureSize(tex).x, 0.0f);
}

TEST_F(RenderTarget, MissingTextureFileNamesThePath) {
  std::string error;
  EXPECT_FALSE(r->LoadTexture("/nonexistent/skin.png", {}, &error).valid());
  EXPECT_NE(error.find("/nonexistent/skin.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::testing
