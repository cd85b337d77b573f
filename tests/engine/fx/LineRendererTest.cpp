#include <gtest/gtest.h>

#include "engine/fx/LineRenderer.h"

using namespace engine;

namespace {

float PairWidth(const std::vector<FxVertex>& v, size_t point) {
  return Vector3::Distance(v[point * 2].position, v[point * 2 + 1].position);
}

}  // namespace

TEST(LineRenderer, RibbonHasTheRequestedWidthAtBothEnds) {
  LineRenderer line;
  line.SetPositions({{0, 0, 0}, {10, 0, 0}});
  line.SetWidth(0.5f, 2);
  std::vector<FxVertex> v;
  line.BuildVertices({5, 0, -10}, v);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(PairWidth(v, 0), 0.5f, 1e-5f);
  EXPECT_NEAR(PairWidth(v, 1), 2.0f, 1e-5f);
  // Facing the camera: the strip spreads across the view, not toward it.
  EXPECT_NEAR(v[0].position.z, v[1].position.z, 1e-5f);
  std::vector<uint32_t> idx;
  AppendRibbonIndices(2, 0, idx);
  EXPECT_EQ(idx.size(), 6u);
}

TEST(LineRenderer, WidthCurveAndColoursFollowTheLength) {
  LineRenderer line;
  line.SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  line.mutableDef().widthCurve = AnimationCurve::Linear(0, 1, 1, 3);
  line.SetColors(Color::black(), Color::white());
  std::vector<FxVertex> v;
  line.BuildVertices({0, 0, -10}, v);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(PairWidth(v, 1), 1.5f, 1e-5f);  // a quarter of the length along
  EXPECT_NEAR(v[2].color.r, 0.25f, 1e-5f);
  EXPECT_NEAR(v[5].uv.x, 1, 1e-6f);
}

TEST(LineRenderer, LocalPointsGoThroughTheOwnersTransform) {
  LineRenderer line;
  line.mutableDef().useWorldSpace = false;
  line.SetPositions({{0, 0, 0}, {0, 0, 1}});
  line.SetLocalToWorld(Matrix4x4::TRS({3, 0, 0}, Quaternion::identity(), {1, 1, 2}));
  std::vector<FxVertex> v;
  line.BuildVertices({0, 10, 0}, v);
  EXPECT_NEAR((v[2].position + v[3].position).z * 0.5f, 2, 1e-5f);
  EXPECT_NEAR((v[0].position + v[1].position).x * 0.5f, 3, 1e-5f);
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
  EXPECT_EQ(v.size(), 8u);
  line.SetPosition(9, {5, 5, 5});  // ignored
  EXPECT_EQ(line.positionCount(), 3u);
}
