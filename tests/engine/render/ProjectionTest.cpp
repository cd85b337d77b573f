/*
 * Pins down the camera conventions of the projection code: which way a camera looks, the clip
 * depth range, and where pixels are counted from. Points go through projection times view into
 * clip space, or through WorldToPixel straight to the screen, and are compared with positions
 * worked out by hand. The last test covers fitting a picture into a window of another shape.
 */
#include <gtest/gtest.h>

#include "engine/render/Projection.h"

namespace engine {
namespace {

Vector4 Clip(const CameraDef& cam, float aspect, Vector3 world) {
  // The view is applied first and the projection second, because vectors multiply from the right.
  // The w of 1 lets the camera's position take effect.
  Matrix4x4 vp = ProjectionMatrix(cam, aspect) * ViewMatrix(cam.position, cam.rotation);
  return MultiplyVector4(vp, {world.x, world.y, world.z, 1});
}

bool InsideFrustum(Vector4 c) {
  // This is the OpenGL clip volume, where x, y and z each lie between -w and w. Testing w first
  // rejects points behind the camera.
  return c.w > 0 && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && std::abs(c.z) <= c.w;
}

// The expected axes are written out, not computed from the rotation, so a wrong sign or rotation
// order cannot cancel itself out. A yaw of 90 degrees, for example, turns forward from +z to +x
// and right from +x to -z.
struct ConventionCase {
  const char* name;
  ProjectionKind kind;
  Quaternion rotation;
  Vector3 forward, right, up;  // world directions the camera's view axes should match
};

class ViewConvention : public ::testing::TestWithParam<ConventionCase> {};

TEST_P(ViewConvention, PointsInFrontAreInsideAndScreenAxesMatchCameraAxes) {
  const ConventionCase& c = GetParam();
  CameraDef cam;
  cam.projection = c.kind;
  // Away from the origin, so that an error in the translation shows as well.
  cam.position = {1, 2, 3};
  cam.rotation = c.rotation;
  const Vector3 ahead = cam.position + c.forward * 10.0f;

  // The aspect 0.5625 is 540 / 960, the size used for the pixel checks below. A point straight
  // ahead must land at zero on both screen axes after the division by w.
  Vector4 centre = Clip(cam, 0.5625f, ahead);
  EXPECT_GT(centre.w, 0.0f);
  EXPECT_TRUE(InsideFrustum(centre));
  EXPECT_NEAR(centre.x / centre.w, 0.0f, 1e-4f);
  EXPECT_NEAR(centre.y / centre.w, 0.0f, 1e-4f);

  Vector4 toRight = Clip(cam, 0.5625f, ahead + c.right);
  Vector4 toTop = Clip(cam, 0.5625f, ahead + c.up);
  EXPECT_GT(toRight.x / toRight.w, 0.05f) << "+x of the camera must land right of the centre";
  EXPECT_GT(toTop.y / toTop.w, 0.05f) << "+y of the camera must land above the centre";

  Vector3 px;
  ASSERT_TRUE(WorldToPixel(cam, 540, 960, ahead + c.right, &px));
  // The middle of a 540 by 960 picture is (270, 480). Clip y grows upwards and pixel y downwards,
  // so the point above the centre has the smaller y.
  EXPECT_GT(px.x, 270.0f);
  ASSERT_TRUE(WorldToPixel(cam, 540, 960, ahead + c.up, &px));
  EXPECT_LT(px.y, 480.0f) << "pixel rows count down from the top";
}

INSTANTIATE_TEST_SUITE_P(Cameras, ViewConvention,
                         ::testing::Values(ConventionCase{"PerspectiveIdentity",
                                                          ProjectionKind::Perspective,
                                                          Quaternion::identity(),
                                                          {0, 0, 1},
                                                          {1, 0, 0},
                                                          {0, 1, 0}},
                                           ConventionCase{"PerspectiveYaw90",
                                                          ProjectionKind::Perspective,
                                                          Quaternion::Euler(0, 90, 0),
                                                          {1, 0, 0},
                                                          {0, 0, -1},
                                                          {0, 1, 0}},
                                           ConventionCase{"PerspectiveLookDown",
                                                          ProjectionKind::Perspective,
                                                          Quaternion::Euler(90, 0, 0),
                                                          {0, -1, 0},
                                                          {1, 0, 0},
                                                          {0, 0, 1}},
                                           ConventionCase{"OrthographicIdentity",
                                                          ProjectionKind::Orthographic,
                                                          Quaternion::identity(),
                                                          {0, 0, 1},
                                                          {1, 0, 0},
                                                          {0, 1, 0}}),
                         [](const ::testing::TestParamInfo<ConventionCase>& p) { return std::string(p.param.name); });

TEST(Projection, BehindTheCameraHasNegativeWAndNoPixel) {
  CameraDef cam;
  // Without a rotation the camera looks along +z, so z = -5 lies behind it. Dividing by a negative
  // w would mirror the point back onto the screen, which is why WorldToPixel returns false.
  EXPECT_LT(Clip(cam, 1.0f, {0, 0, -5}).w, 0.0f);
  Vector3 px;
  EXPECT_FALSE(WorldToPixel(cam, 100, 100, {0, 0, -5}, &px));
}

TEST(Projection, NearAndFarPlanesMapToTheEndsOfClipDepth) {
  for (ProjectionKind kind : {ProjectionKind::Perspective, ProjectionKind::Orthographic}) {
    CameraDef cam;
    cam.projection = kind;
    cam.nearClip = 0.5f;
    cam.farClip = 80.0f;
    // Depth runs from -1 at the near plane to 1 at the far plane, for both kinds of projection.
    // The points lie at exactly 0.5 and 80 in front of the camera.
    Vector4 n = Clip(cam, 1.0f, {0, 0, 0.5f}), f = Clip(cam, 1.0f, {0, 0, 80.0f});
    EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
    EXPECT_NEAR(f.z / f.w, 1.0f, 1e-3f);
  }
}

TEST(Projection, StageCameraAboveAndBehindSeesThePlayFieldCentre) {
  // The stage camera: ~12 units up and behind, looking down ~60 degrees.
  CameraDef cam;
  cam.position = {0, 12, -7};
  // Pitched down 60 degrees, the view direction is about (0, -0.87, 0.5). From a height of 12 it
  // meets the ground after some 13.9 units, at z = -7 + 6.93 = -0.07, so the origin lies almost at
  // the middle of the view.
  cam.rotation = Quaternion::Euler(60, 0, 0);
  cam.fieldOfView = 40;
  Vector3 centre, nearSide;
  ASSERT_TRUE(WorldToPixel(cam, 540, 960, {0, 0, 0}, &centre));
  ASSERT_TRUE(WorldToPixel(cam, 540, 960, {0, 0, -2}, &nearSide));
  EXPECT_NEAR(centre.x, 270.0f, 1.0f);
  EXPECT_GT(centre.y, 0.0f);
  EXPECT_LT(centre.y, 960.0f);
  EXPECT_GT(nearSide.y, centre.y) << "ground nearer the camera is lower on screen";
}

TEST(Projection, ViewportOffsetsPixels) {
  CameraDef cam;
  // On a 200 by 400 target this is the right half, x from 100 to 200, and rows 0 to 200. The point
  // straight ahead lands in its middle at (150, 100), which also shows that a viewport y of 0
  // means the top.
  cam.viewport = {0.5f, 0.0f, 0.5f, 0.5f};
  Vector3 px;
  ASSERT_TRUE(WorldToPixel(cam, 200, 400, {0, 0, 10}, &px));
  EXPECT_NEAR(px.x, 150.0f, 1e-3f);
  EXPECT_NEAR(px.y, 100.0f, 1e-3f);
}

TEST(Projection, InverseUndoesView) {
  Matrix4x4 v = ViewMatrix({3, -2, 5}, Quaternion::Euler(20, 130, -10));
  // Uses a view with both a turn about all three axes and an offset, so the inverse has to undo
  // rotation and translation together.
  Matrix4x4 id = v * Inverse(v);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], Matrix4x4::identity().m[i], 1e-5f);
}

struct LetterboxCase {
  int srcW, srcH, dstW, dstH;
  PixelRect expected;
};

TEST(Letterbox, FitsAndCentres) {
  // The picture is scaled by the smaller of the two ratios and the space left over is halved. For
  // a 1080 by 960 window the ratios are 2 and 1, so the width stays 540 and each bar is (1080 -
  // 540) / 2 = 270. A window of zero size must give an empty rectangle.
  const LetterboxCase cases[] = {
      {540, 960, 540, 960, {0, 0, 540, 960}},     // exact
      {540, 960, 1080, 960, {270, 0, 540, 960}},  // wide window: bars left and right
      {540, 960, 540, 1200, {0, 120, 540, 960}},  // tall window: bars top and bottom
      {1080, 1920, 540, 960, {0, 0, 540, 960}},   // downscale
      {540, 960, 0, 0, {0, 0, 0, 0}},             // minimised window
  };
  for (const LetterboxCase& c : cases) {
    PixelRect r = LetterboxRect(c.srcW, c.srcH, c.dstW, c.dstH);
    EXPECT_EQ(r.x, c.expected.x) << c.dstW << "x" << c.dstH;
    EXPECT_EQ(r.y, c.expected.y) << c.dstW << "x" << c.dstH;
    EXPECT_EQ(r.width, c.expected.width) << c.dstW << "x" << c.dstH;
    EXPECT_EQ(r.height, c.expected.height) << c.dstW << "x" << c.dstH;
  }
}

}  // namespace
}  // namespace engine
