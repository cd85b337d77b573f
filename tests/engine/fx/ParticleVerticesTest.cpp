#include <gtest/gtest.h>

#include "FxTestUtil.h"

using namespace engine;

namespace {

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

const FxCamera kCamera{{0, 0, -10}, Quaternion::identity()};

}  // namespace

TEST(ParticleVertices, BillboardIsASizedQuadFacingTheCamera) {
  ParticleSystem ps = OneParticle(fxtest::StillDef(), 2);
  std::vector<FxVertex> v;
  ps.BuildVertices(kCamera, v);
  ASSERT_EQ(v.size(), 4u);
  ExpectNear(v[0].position, {-1, -1, 0});
  ExpectNear(v[1].position, {1, -1, 0});
  ExpectNear(v[2].position, {1, 1, 0});
  ExpectNear(v[3].position, {-1, 1, 0});
  EXPECT_EQ(v[0].uv, Vector2(0, 0));
  EXPECT_EQ(v[2].uv, Vector2(1, 1));
  std::vector<uint32_t> idx;
  AppendQuadIndices(1, 0, idx);
  EXPECT_EQ(idx, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST(ParticleVertices, RotationTurnsTheQuadInTheViewPlane) {
  ParticleSystem ps = OneParticle(fxtest::StillDef(), 2, 90);
  std::vector<FxVertex> v;
  ps.BuildVertices(kCamera, v);
  ExpectNear(v[0].position, {-1, 1, 0});  // bottom-left has gone to top-left: a quarter turn clockwise
}

TEST(ParticleVertices, TextureSheetPicksTheFrameOfTheParticlesAge) {
  ParticleSystemDef d = fxtest::StillDef();
  d.startLifetime = 1;
  d.textureSheet.enabled = true;
  d.textureSheet.tilesX = 2;
  d.textureSheet.tilesY = 2;
  ParticleSystem ps = OneParticle(d, 1);
  std::vector<FxVertex> v;
  ps.BuildVertices(kCamera, v);
  EXPECT_EQ(v[0].uv, Vector2(0, 0.5f));  // first frame: top-left tile
  EXPECT_EQ(v[2].uv, Vector2(0.5f, 1));
  fxtest::RunFor(ps, 0.8f);  // fourth frame: bottom-right tile
  v.clear();
  ps.BuildVertices(kCamera, v);
  EXPECT_EQ(v[0].uv, Vector2(0.5f, 0));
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
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(v[2].position.x, 0, 1e-5f);   // head at the particle
  EXPECT_NEAR(v[0].position.x, -3, 1e-5f);  // tail size × length scale behind
  EXPECT_NEAR(std::fabs(v[0].position.y - v[1].position.y), 1, 1e-5f);
}
