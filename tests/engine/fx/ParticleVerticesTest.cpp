/*
 * Checks the geometry made from particles: BuildQuads gives one compact record per particle, and
 * BuildVertices expands particles into six vertices each for a given camera. OneParticle sets size
 * and rotation and emits a single particle, so the tests can compare exact corners, texture
 * rectangles and colours.
 */
#include <gtest/gtest.h>

#include "FxTestUtil.h"

using namespace engine;
using namespace engine::fx;

namespace {

// The definition is taken by value, so setting size and rotation leaves the caller's copy
// unchanged.
ParticleSystem OneParticle(ParticleSystemDef d, float size, float rotation = 0) {
  d.startSize = size;
  d.startRotation = rotation;
  ParticleSystem ps(d);
  ps.Emit(1);
  return ps;
}

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Sits 10 units back on z and looks along +z, so x runs right and y up in the view.
const FxCamera kCamera{{0, 0, -10}, Quaternion::identity()};

}  // namespace

TEST(ParticleVertices, QuadsCarryWhatTheRendererExpands) {
  ParticleSystemDef d = fxtest::StillDef();
  d.startColor = Color::red();
  ParticleSystem ps = OneParticle(d, 2, 30);
  ps.SetTransform({1, 2, 3}, Quaternion::identity());
  // OneParticle already emitted one before the move, so the particle born at the new place is the
  // second quad, q[1].
  ps.Emit(1);
  std::vector<FxQuad> q;
  ps.BuildQuads(q);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[1].center, Vector3(1, 2, 3));
  EXPECT_EQ(q[1].size, Vector2(2, 2));
  EXPECT_EQ(q[1].rotation, 30);
  EXPECT_EQ(q[1].color, Color::red());
  EXPECT_EQ(q[1].uvRect, Vector4(0, 0, 1, 1));
}

TEST(ParticleVertices, BillboardIsTwoTrianglesOfTheSizeFacingTheCamera) {
  ParticleSystem ps = OneParticle(fxtest::StillDef(), 2);
  std::vector<FxVertex> v;
  ps.BuildVertices(kCamera, v);
  ASSERT_EQ(v.size(), 6u);
  ExpectNear(v[0].position, {-1, 1, 0});  // top-left
  ExpectNear(v[1].position, {1, 1, 0});
  ExpectNear(v[2].position, {1, -1, 0});
  ExpectNear(v[5].position, {-1, -1, 0});
  EXPECT_EQ(v[0].uv, Vector2(0, 0));  // v = 0 is the image's top
  EXPECT_EQ(v[2].uv, Vector2(1, 1));
  // The triangles share the diagonal from top-left to bottom-right, so those two corners appear
  // twice.
  EXPECT_EQ(v[3].position, v[0].position);
  EXPECT_EQ(v[4].position, v[2].position);
}

TEST(ParticleVertices, RotationTurnsTheQuadInTheViewPlane) {
  ParticleSystem ps = OneParticle(fxtest::StillDef(), 2, 90);
  std::vector<FxVertex> v;
  ps.BuildVertices(kCamera, v);
  ExpectNear(v[0].position, {-1, -1, 0});  // top-left has gone to bottom-left: a quarter turn counter-clockwise
}

TEST(ParticleVertices, TextureSheetPicksTheFrameOfTheParticlesAge) {
  ParticleSystemDef d = fxtest::StillDef();
  d.startLifetime = 1;
  d.textureSheet.enabled = true;
  d.textureSheet.tilesX = 2;
  d.textureSheet.tilesY = 2;
  ParticleSystem ps = OneParticle(d, 1);
  std::vector<FxQuad> q;
  ps.BuildQuads(q);
  EXPECT_EQ(q[0].uvRect, Vector4(0, 0, 0.5f, 0.5f));  // first frame: top-left tile
  // Four tiles share the 1 s life, 0.25 s each; at 0.8 s the index is 3.
  fxtest::RunFor(ps, 0.8f);                           // fourth frame: bottom-right tile
  // Emptied so that q[0] below can only be the quad from the second build.
  q.clear();
  ps.BuildQuads(q);
  EXPECT_EQ(q[0].uvRect, Vector4(0.5f, 0.5f, 1, 1));
}

TEST(ParticleVertices, StretchedBillboardRunsBackAlongTheVelocity) {
  ParticleSystemDef d = fxtest::StillDef();
  d.startSpeed = 1;
  d.shape.enabled = true;
  d.shape.type = ShapeType::Point;
  d.shape.rotation = {0, 90, 0};  // heading +x
  d.renderer.mode = ParticleRenderMode::StretchedBillboard;
  d.renderer.lengthScale = 3;
  ParticleSystem ps = OneParticle(d, 1);
  std::vector<FxVertex> v;
  ps.BuildVertices(kCamera, v);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(v[0].position.x, 0, 1e-5f);   // head at the particle
  EXPECT_NEAR(v[5].position.x, -3, 1e-5f);  // tail size × length scale behind
  // Stretching lengthens the quad along the velocity only; across it the width stays at the
  // particle size of 1.
  EXPECT_NEAR(std::fabs(v[0].position.y - v[1].position.y), 1, 1e-5f);
}
