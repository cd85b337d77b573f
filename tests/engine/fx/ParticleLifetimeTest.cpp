/*
 * Checks how settings that act over a particle's life change its colour, size, rotation and
 * motion, and that random lifetimes keep to their range. The curve and motion tests give one
 * particle 2 s to live and sample it through AtHalfLife, so a curve is read at 0.5 and rates have
 * run for 1 s.
 */
#include <gtest/gtest.h>

#include "FxTestUtil.h"

using namespace engine;
using namespace engine::fx;
using fxtest::RunFor;
using fxtest::StillDef;

namespace {

// One particle of 2 s life, sampled after 1 s.
const Particle& AtHalfLife(ParticleSystem& ps) {
  ps.Emit(1);
  RunFor(ps, 1.0f);
  // An ASSERT macro cannot be used here, since it returns void and this function returns a
  // reference. That reference points into ps, which must outlive it.
  EXPECT_EQ(ps.particleCount(), 1u);
  return ps.particles()[0];
}

}  // namespace

TEST(OverLifetime, ColourGradientMultipliesTheStartColourAtHalfLife) {
  ParticleSystemDef d = StillDef();
  d.startLifetime = 2;
  d.startColor = Color(1, 0.5f, 1, 1);
  d.colorOverLifetime.enabled = true;
  d.colorOverLifetime.color =
      MinMaxGradient::FromGradient(Gradient({{Color::white(), 0}, {Color::black(), 1}}, {{1, 0}, {0, 1}}));
  ParticleSystem ps(d);
  const Particle& p = AtHalfLife(ps);
  // Halfway from white to black is 0.5, multiplied by the start colour: red 1 × 0.5, green 0.5 ×
  // 0.5 = 0.25. Alpha fades separately, also to 0.5.
  EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.g, 0.25f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  EXPECT_EQ(p.startColor, Color(1, 0.5f, 1, 1));
}

TEST(OverLifetime, SizeCurveScalesTheStartSizeAtHalfLife) {
  ParticleSystemDef d = StillDef();
  d.startLifetime = 2;
  d.startSize = 2;
  d.sizeOverLifetime.enabled = true;
  d.sizeOverLifetime.size = MinMaxCurve::FromCurve(AnimationCurve::Linear(0, 1, 1, 0));
  ParticleSystem ps(d);
  // The curve falls from 1 to 0, so it gives 0.5 × start size 2.
  EXPECT_NEAR(AtHalfLife(ps).size, 1.0f, 1e-3f);
}

TEST(OverLifetime, RotationAndVelocityAccumulateOverTime) {
  ParticleSystemDef d = StillDef();
  d.startLifetime = 2;
  d.rotationOverLifetime.enabled = true;
  d.rotationOverLifetime.angularVelocity = 90;
  d.velocityOverLifetime.enabled = true;
  d.velocityOverLifetime.x = 2;
  ParticleSystem ps(d);
  const Particle& p = AtHalfLife(ps);
  EXPECT_NEAR(p.rotation, 90, 1e-2f);
  EXPECT_NEAR(p.position.x, 2, 1e-3f);
}

TEST(OverLifetime, GravityModifierPullsAlongWorldGravity) {
  ParticleSystemDef d = StillDef();
  d.startLifetime = 2;
  d.gravityModifier = 0.5f;
  ParticleSystem ps(d);
  const Particle& p = AtHalfLife(ps);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
  EXPECT_LT(p.position.y, -2.0f);  // about g t² / 4 with explicit steps
}

TEST(OverLifetime, RandomStartLifetimeStaysWithinItsRange) {
  ParticleSystemDef d = StillDef();
  d.startLifetime = MinMaxCurve::Between(1, 2);
  ParticleSystem ps(d, 3);
  ps.Emit(200);
  // Both start outside the range, so the first particle replaces them.
  float lo = 10, hi = 0;
  for (const Particle& p : ps.particles()) {
    lo = std::min(lo, p.startLifetime);
    hi = std::max(hi, p.startLifetime);
  }
  EXPECT_GE(lo, 1.0f);
  EXPECT_LT(hi, 2.0f);
  EXPECT_GT(hi - lo, 0.8f);  // actually spread, not one value
}
