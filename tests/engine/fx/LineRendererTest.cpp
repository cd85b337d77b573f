#include <gtest/gtest.h>

#include "engine/fx/LineRenderer.h"

using namespace engine;
using namespace engine::fx;

namespace {

// Width of the strip at point k, from the two triangles of the segment that
// starts there (or, for the last point, ends there).
float PairWidth(const std::vector<FxVertex>& v, size_t point) {
  size_t segments = v.size() / 6;
  if (point < segments) return Vector3::Distance(v[point * 6].position, v[point * 6 + 5].position);
  return Vector3::Distance(v[(segments - 1) * 6 + 1].position, v[(segments - 1) * 6 + 2].position);
}

}  // namespace

TEST(LineRenderer, RibbonHasTheRequestedWidthAtBothEnds) {
  LineRenderer line;
  line.SetPositions({{0, 0, 0}, {10, 0, 0}});
  line.SetWidth(0.5f, 2);
  std::vector<FxVertex> v;
  line.BuildVertices({5, 0, -10}, v);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(PairWidth(v, 0), 0.5f, 1e-5f);
  EXPECT_NEAR(PairWidth(v, 1), 2.0f, 1e-5f);
  // Facing the camera: the strip spreads across the view, not toward it.
  EXPECT_NEAR(v[0].position.z, v[5].position.z, 1e-5f);
}

TEST(LineRenderer, WidthCurveAndColoursFollowTheLength) {
  LineRenderer line;
  line.SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  line.mutableDef().widthCurve = AnimationCurve::Linear(0, 1, 1, 3);
  line.SetColors(Color::black(), Color::white());
  std::vector<FxVertex> v;
  line.BuildVertices({0, 0, -10}, v);
  ASSERT_EQ(v.size(), 12u);
  EXPECT_NEAR(PairWidth(v, 1), 1.5f, 1e-5f);  // a quarter of the length along
  EXPECT_NEAR(v[6].color.r, 0.25f, 1e-5f);
  EXPECT_NEAR(v[7].uv.x, 1, 1e-6f);
  std::vector<RibbonPoint> pts;
  line.BuildPoints(pts);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_NEAR(pts[1].width, 1.5f, 1e-5f);
  EXPECT_NEAR(pts[1].u, 0.25f, 1e-6f);
}

TEST(LineRenderer, LocalPointsGoThroughTheOwnersTransform) {
  LineRenderer line;
  line.mutableDef().useWorldSpace = false;
  line.SetPositions({{0, 0, 0}, {0, 0, 1}});
  line.SetLocalToWorld(Matrix4x4::TRS({3, 0, 0}, Quaternion::identity(), {1, 1, 2}));
  std::vector<FxVertex> v;
  line.BuildVertices({0, 10, 0}, v);
  std::vector<RibbonPoint> pts;
  line.BuildPoints(pts);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_EQ(pts[0].position, Vector3(3, 0, 0));
  EXPECT_EQ(pts[1].position, Vector3(3, 0, 2));
}

TEST(LineRenderer, NothingWhenDisabledOrTooShortAndLoopClosesTheLine) {
  LineRenderer line;
  std::vector<FxVertex> v;
  line.SetPositions({{0, 0, 0}});
  line.BuildVertices({0, 0, -1}, v);
  EXPECT_TRUE(v.empty());
  line.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  line.SetEnabled(false);
  line.BuildVertices({0, 0, -1}, v);
  EXPECT_TRUE(v.empty());
  line.SetEnabled(true);
  line.mutableDef().loop = true;
  line.BuildVertices({0, 0, -1}, v);
  EXPECT_EQ(v.size(), 18u);        // three segments, the last one back to the start
  line.SetPosition(9, {5, 5, 5});  // ignored
  EXPECT_EQ(line.positionCount(), 3u);
}
