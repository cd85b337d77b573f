/*
 * Feeds positions to a trail step by step and checks the points it lays, their expiry, the
 * tapering width and clearing. The trail keeps laid points apart from the live head at the
 * emitter, so points() and positionCount() can differ by one.
 */
#include <gtest/gtest.h>

#include "engine/fx/TrailRenderer.h"

using namespace engine;
using namespace engine::fx;

namespace {

constexpr float kStep = 1.0f / 30.0f;

TrailRendererDef OneSecondTrail() {
  TrailRendererDef d;
  d.time = 1;
  d.minVertexDistance = 0.45f;
  d.startWidth = 1;
  d.endWidth = 0;
  return d;
}

}  // namespace

TEST(TrailRenderer, LaysAPointEachMinVertexDistanceAndKeepsAHeadAtTheEmitter) {
  TrailRenderer trail(OneSecondTrail());
  // Moving 0.1 a step, the trail is still short of 0.45 after four steps and passes it on the
  // fifth.
  for (int i = 0; i <= 10; ++i) trail.Step({i * 0.1f, 0, 0}, kStep);
  ASSERT_EQ(trail.points().size(), 3u);  // at 0, 0.5 and 1.0
  EXPECT_NEAR(trail.points()[1].position.x, 0.5f, 1e-5f);
  trail.Step({1.2f, 0, 0}, kStep);
  EXPECT_EQ(trail.points().size(), 3u);
  EXPECT_EQ(trail.positionCount(), 4u);  // plus the live head
}

TEST(TrailRenderer, PointsExpireAfterTheirTimeOnceEmittingStops) {
  TrailRenderer trail(OneSecondTrail());
  for (int i = 0; i < 10; ++i) trail.Step({i * 0.5f, 0, 0}, kStep);
  trail.SetEmitting(false);
  trail.Step({9, 0, 0}, kStep);
  EXPECT_EQ(trail.points().size(), 10u);  // stopping keeps what was laid
  // With the step above, the newest point has aged 31 steps of 1/30 s, just over its 1 s.
  for (int i = 0; i < 30; ++i) trail.Step({9, 0, 0}, kStep);
  EXPECT_TRUE(trail.points().empty());
  std::vector<FxVertex> v;
  trail.BuildVertices({0, 10, 0}, v);
  EXPECT_TRUE(v.empty());
}

TEST(TrailRenderer, WidthNarrowsFromTheEmitterToTheOldestPoint) {
  TrailRenderer trail(OneSecondTrail());
  for (int i = 0; i < 15; ++i) trail.Step({i * 0.5f, 0, 0}, kStep);  // oldest is 14 steps old
  std::vector<RibbonPoint> pts;
  trail.BuildPoints(pts);
  // The head coincides with the newest point and is not added twice.
  ASSERT_EQ(pts.size(), 15u);
  EXPECT_EQ(pts.front().position, Vector3(7, 0, 0));  // emitter end first
  EXPECT_NEAR(pts.front().width, 1, 1e-5f);
  // The age of 14/30 of the trail time takes the width from 1 to about 0.533.
  EXPECT_NEAR(pts.back().width, 1 - 14 * kStep, 1e-4f);
  std::vector<FxVertex> v;
  trail.BuildVertices({0, 10, 0}, v);
  // Fifteen points make 14 segments of two triangles.
  ASSERT_EQ(v.size(), 14u * 6);
  EXPECT_NEAR(Vector3::Distance(v[0].position, v[5].position), 1, 1e-5f);
}

TEST(TrailRenderer, ClearForgetsEverything) {
  TrailRenderer trail(OneSecondTrail());
  for (int i = 0; i < 5; ++i) trail.Step({i * 1.0f, 0, 0}, kStep);
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0u);
  trail.Step({100, 0, 0}, kStep);  // no streak back to where it was
  EXPECT_EQ(trail.positionCount(), 1u);
}
