/*
 * Checks the triangle lists built for lines, trails, particles and blob shadows, on the CPU and
 * with no renderer. Each test fills in a definition, hands it to a builder, with a billboard view
 * where the camera matters, and looks at six vertices per quad. The checks lean on the vertex
 * order: 0 to 1 runs along the length or the top edge, while 0 to 5 is the edge at the start or
 * the left.
 */
#include <gtest/gtest.h>

#include "engine/render/DynamicGeometry.h"

namespace engine {
namespace {

Vector3 TriangleNormal(const DynamicVertex* v) {
  return Vector3::Cross(v[1].position - v[0].position, v[2].position - v[0].position).normalized();
}

TEST(LineGeometry, FacesThePerspectiveCameraWithTheGivenWidths) {
  BillboardView view = BillboardView::FromCamera({0, 10, -10}, Quaternion::Euler(45, 0, 0), false);
  LineDef line;
  line.start = {-3, 0, 0};
  line.end = {3, 0, 0};
  line.startWidth = 0.2f;
  line.endWidth = 0.6f;
  std::vector<DynamicVertex> v;
  BuildLine(line, view, v);
  ASSERT_EQ(v.size(), 6u);
  // The strip's plane contains the direction to the camera's position.
  const Vector3 toEye = (view.position - Vector3{0, 0, 0}).normalized();
  // The magnitude reaches 1 only when the normal is parallel to the line of sight; taking the
  // absolute value lets either winding pass.
  EXPECT_NEAR(std::abs(Vector3::Dot(TriangleNormal(v.data()), toEye)), 1.0f, 1e-3f);
  // Widths at the two ends: the quad's edge lengths at start and end.
  EXPECT_NEAR(Vector3::Distance(v[0].position, v[5].position), 0.2f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(v[1].position, v[2].position), 0.6f, 1e-4f);
  EXPECT_EQ(v[0].uv.x, 0.0f);
  EXPECT_EQ(v[1].uv.x, 1.0f);
}

TEST(LineGeometry, LineAlongTheViewAxisStillHasWidth) {
  BillboardView view = BillboardView::FromCamera({0, 0, -10}, Quaternion::identity(), false);
  LineDef line;
  line.start = {0, 0, 0};
  // The eye sits on the line's own axis, so the cross product of the two directions is zero and
  // gives no sideways direction to widen the strip along.
  line.end = {0, 0, 5};
  std::vector<DynamicVertex> v;
  BuildLine(line, view, v);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_GT(Vector3::Distance(v[0].position, v[5].position), 0.05f);
}

TEST(TrailGeometry, OneQuadPerSegmentAndNoneForASinglePoint) {
  BillboardView view = BillboardView::FromCamera({0, 5, -5}, Quaternion::Euler(45, 0, 0), true);
  std::vector<TrailPoint> pts = {{{0, 0, 0}}, {{1, 0, 0}}, {{2, 0, 1}}, {{3, 0, 1}}};
  std::vector<DynamicVertex> v;
  BuildTrail(pts, view, v);
  // Four points make three segments, so 18 vertices.
  EXPECT_EQ(v.size(), 3u * 6u);
  v.clear();
  BuildTrail(std::span(pts).first(1), view, v);
  EXPECT_TRUE(v.empty());
}

TEST(ParticleGeometry, QuadSpansTheCameraPlaneWithItsSizeAndRotation) {
  BillboardView view = BillboardView::FromCamera({0, 0, -10}, Quaternion::identity(), false);
  ParticleQuad q;
  q.center = {1, 2, 3};
  q.size = {2, 1};
  std::vector<DynamicVertex> v;
  BuildParticles(std::span(&q, 1), view, v);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(v[1].position.x - v[0].position.x, 2.0f, 1e-5f);  // top edge along camera right
  EXPECT_NEAR(v[0].position.y - v[5].position.y, 1.0f, 1e-5f);  // left edge along camera up
  EXPECT_NEAR(v[0].position.z, 3.0f, 1e-5f);

  q.rotation = 90;
  v.clear();
  BuildParticles(std::span(&q, 1), view, v);
  EXPECT_NEAR(std::abs(v[1].position.y - v[0].position.y), 2.0f, 1e-4f) << "rotated 90 degrees, width runs up";
}

TEST(BlobShadowGeometry, LiesFlatJustAboveTheGround) {
  BlobShadowDef b;
  b.position = {4, 1, -2};
  b.radius = 0.75f;
  std::vector<DynamicVertex> v;
  BuildBlobShadow(b, v);
  ASSERT_EQ(v.size(), 6u);
  for (const DynamicVertex& x : v) {
    // At exactly y = 1 the quad would compete with the ground for the same depth.
    EXPECT_GT(x.position.y, 1.0f);
    EXPECT_LT(x.position.y, 1.05f);
    // The corners sit a full radius out on x, at 3.25 or 4.75.
    EXPECT_NEAR(std::abs(x.position.x - 4), 0.75f, 1e-5f);
    EXPECT_EQ(x.color.r, 0.0f);
  }
}

}  // namespace
}  // namespace engine
