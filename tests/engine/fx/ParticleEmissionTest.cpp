/*
 * Checks when particles appear and disappear: bursts, steady rates, start delay, looping and
 * prewarm first, then the playback calls Play, Pause, Stop, Clear, Simulate and Emit. Tests start
 * from StillDef, change a few settings, advance simulated time with RunFor and compare particle
 * counts and state flags. Emission and life are separate here: a system that no longer emits stays
 * alive until its last particle has died. Where times are checked in sequence, each RunFor
 * continues from the previous one.
 */
#include <gtest/gtest.h>

#include "FxTestUtil.h"

using namespace engine;
using namespace engine::fx;
using fxtest::RunFor;
using fxtest::StillDef;

// One burst setup with the counts it must produce; the name becomes the suffix of the generated
// test's name.
struct BurstCase {
  const char* name;
  Burst burst;
  bool looping;
  float duration;
  std::vector<std::pair<float, size_t>> countAt;  // (seconds since Play, particles alive)
};

class BurstTiming : public ::testing::TestWithParam<BurstCase> {};

TEST_P(BurstTiming, EmitsTheCountAtTheTime) {
  const BurstCase& c = GetParam();
  ParticleSystemDef d = StillDef();
  d.duration = c.duration;
  d.looping = c.looping;
  d.emission.bursts = {c.burst};
  ParticleSystem ps(d, 7);
  ps.Play();
  float now = 0;
  for (auto [at, expected] : c.countAt) {
    // RunFor takes a span, not a point in time, so the entries of countAt must be in ascending
    // order. For 0.1 then 0.3 it runs 0.1 s and then 0.2 s more.
    RunFor(ps, at - now);
    now = at;
    EXPECT_EQ(ps.particleCount(), expected) << "at " << at << " s";
  }
}

// Counts add up because earlier particles are still alive at the later checks. Cycles fires 5 at
// 0, 0.2 and 0.4 s, giving 5, 10, 15 and then no more. RepeatsEachLoop fires at 0, 1 and 2 s.
// UnlimitedCyclesStopAtCycleEnd has a cycle count of 0 and fires at 0, 0.25, 0.5 and 0.75 s, so 4
// particles exist at 2 s and none came from the end of the cycle at 1 s.
INSTANTIATE_TEST_SUITE_P(
    Bursts, BurstTiming,
    ::testing::Values(
        BurstCase{"AtStart", {0, 30, 30, 1, 0.01f, 1}, false, 1, {{1 / 30.0f, 30}, {0.9f, 30}}},
        BurstCase{"Later", {0.5f, 10, 10, 1, 0.01f, 1}, false, 1, {{0.4f, 0}, {0.6f, 10}}},
        BurstCase{"Cycles", {0, 5, 5, 3, 0.2f, 1}, false, 1, {{0.1f, 5}, {0.3f, 10}, {0.5f, 15}, {0.9f, 15}}},
        BurstCase{"RepeatsEachLoop", {0, 5, 5, 1, 0.01f, 1}, true, 1, {{0.5f, 5}, {1.5f, 10}, {2.5f, 15}}},
        BurstCase{"UnlimitedCyclesStopAtCycleEnd", {0, 1, 1, 0, 0.25f, 1}, false, 1, {{2, 4}}},
        BurstCase{"ZeroProbabilityNeverFires", {0, 5, 5, 1, 0.01f, 0}, false, 1, {{0.5f, 0}}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(ParticleEmission, StartDelayPostponesTheFirstBurst) {
  ParticleSystemDef d = StillDef();
  d.startDelay = 0.5f;
  d.emission.bursts = {{0, 10, 10, 1, 0.01f, 1}};
  ParticleSystem ps(d);
  ps.Play();
  RunFor(ps, 0.4f);
  EXPECT_EQ(ps.particleCount(), 0u);
  // A system waiting out its delay counts as alive although it has no particles yet.
  EXPECT_TRUE(ps.IsAlive());
  RunFor(ps, 0.2f);
  EXPECT_EQ(ps.particleCount(), 10u);
}

TEST(ParticleEmission, RateOverTimeEmitsEvenlyAndNeverAboveMax) {
  ParticleSystemDef d = StillDef();
  d.emission.rateOverTime = 30;
  ParticleSystem ps(d);
  ps.Play();
  RunFor(ps, 1);
  EXPECT_NEAR(static_cast<float>(ps.particleCount()), 30, 1);

  d.maxParticles = 10;
  // The burst alone asks for ten times the cap, and the rate adds more on top.
  d.emission.bursts = {{0, 100, 100, 1, 0.01f, 1}};
  ParticleSystem capped(d);
  capped.Play();
  RunFor(capped, 1);
  EXPECT_EQ(capped.particleCount(), 10u);
}

TEST(ParticleEmission, LoopingSystemKeepsEmitting) {
  ParticleSystemDef d = StillDef();
  d.duration = 1;
  d.looping = true;
  d.startLifetime = 0.5f;
  d.emission.rateOverTime = 20;
  ParticleSystem ps(d);
  ps.Play();
  RunFor(ps, 5.0f);
  EXPECT_TRUE(ps.isEmitting());
  EXPECT_TRUE(ps.IsAlive());
  EXPECT_NEAR(static_cast<float>(ps.particleCount()), 10, 1.5f);  // rate × lifetime
  // The clock wraps at the duration, so after 5 s it still reads less than one cycle.
  EXPECT_LT(ps.time(), 1.0f);
}

TEST(ParticleEmission, NonLoopingSystemStopsAndDiesAfterItsLastParticle) {
  ParticleSystemDef d = StillDef();
  d.duration = 1;
  d.looping = false;
  d.startLifetime = 0.5f;
  d.emission.rateOverTime = 20;
  ParticleSystem ps(d);
  ps.Play();
  // At 1.1 s emission is over, but particles born after 0.6 s are still within their 0.5 s life.
  // By 1.6 s even one born at 1 s has expired.
  RunFor(ps, 1.1f);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_GT(ps.particleCount(), 0u);
  EXPECT_TRUE(ps.IsAlive());
  RunFor(ps, 0.5f);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.IsAlive());
  // No Stop call was made; the system reaches this state by itself.
  EXPECT_TRUE(ps.isStopped());
}

TEST(ParticleEmission, PrewarmStartsFull) {
  ParticleSystemDef d = StillDef();
  d.looping = true;
  d.prewarm = true;
  d.duration = 2;
  d.startLifetime = 1;
  d.emission.rateOverTime = 10;
  ParticleSystem ps(d);
  ps.Play();
  // No step has run since Play, so the 10 particles, 10 per second living 1 s, come from the
  // prewarm.
  EXPECT_NEAR(static_cast<float>(ps.particleCount()), 10, 1);
}

TEST(ParticlePlayback, StopWithoutClearLetsParticlesFinish) {
  ParticleSystemDef d = StillDef();
  d.startLifetime = 1;
  d.emission.rateOverTime = 30;
  ParticleSystem ps(d);
  ps.Play();
  RunFor(ps, 0.5f);
  size_t before = ps.particleCount();
  ps.Stop();
  EXPECT_EQ(ps.particleCount(), before);
  EXPECT_TRUE(ps.IsAlive());
  RunFor(ps, 0.3f);
  EXPECT_EQ(ps.particleCount(), before);  // nothing new, nothing old enough to die yet
  // This makes 1.1 s since Stop, longer than the 1 s life of the youngest particle.
  RunFor(ps, 0.8f);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticlePlayback, StopWithClearEmptiesAtOnce) {
  ParticleSystemDef d = StillDef();
  d.emission.rateOverTime = 30;
  ParticleSystem ps(d);
  ps.Play();
  RunFor(ps, 0.5f);
  ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.IsAlive());
  // Running on after the stop shows that emission has ended too, not just that the list was
  // emptied.
  RunFor(ps, 0.5f);
  EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(ParticlePlayback, PauseFreezesAndPlayResumes) {
  ParticleSystemDef d = StillDef();
  d.startSpeed = 1;
  d.emission.rateOverTime = 10;
  ParticleSystem ps(d);
  ps.Play();
  // Half a second at 10 per second leaves particles to look at, which the index 0 below relies on.
  RunFor(ps, 0.5f);
  ps.Pause();
  float t = ps.time();
  size_t n = ps.particleCount();
  Vector3 p0 = ps.particles()[0].position;
  RunFor(ps, 1);
  // Exact comparison is intended: a paused system must not advance at all.
  EXPECT_EQ(ps.time(), t);
  EXPECT_EQ(ps.particleCount(), n);
  EXPECT_EQ(ps.particles()[0].position, p0);
  ps.Play();
  RunFor(ps, 0.5f);
  EXPECT_GT(ps.time(), t);
}

TEST(ParticlePlayback, ChildrenFollowPlayStopAndAliveWhenAsked) {
  ParticleSystemDef d = StillDef();
  d.emission.bursts = {{0, 3, 3, 1, 0.01f, 1}};
  ParticleSystem parent(d), child(d);
  parent.AddChild(&child);
  parent.Play();
  EXPECT_TRUE(child.isPlaying());
  // Both systems get a step so that the burst at time 0 has fired in each.
  parent.Step(fxtest::kStep);
  child.Step(fxtest::kStep);
  // Passing false limits the stop to the parent, so the child keeps its 3 particles.
  parent.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parent.IsAlive(false));
  EXPECT_TRUE(parent.IsAlive(true));  // the child still has particles
  // A plain Stop leaves living particles in place, so the clear is needed before the pair can
  // count as dead.
  parent.Clear(true);
  parent.Stop(true);
  EXPECT_FALSE(parent.IsAlive(true));
}

TEST(ParticlePlayback, SimulateFastForwardsFromTheStart) {
  ParticleSystemDef d = StillDef();
  d.looping = false;
  d.duration = 2;
  d.emission.bursts = {{1, 4, 4, 1, 0.01f, 1}};
  ParticleSystem ps(d);
  // Simulate needs no Play before it; 1.5 s carries the system past the burst at 1 s.
  ps.Simulate(1.5f);
  EXPECT_EQ(ps.particleCount(), 4u);
  EXPECT_NEAR(ps.time(), 1.5f, 1e-4f);
  ps.Simulate(0.5f);  // restarts: cleared, before the burst again
  EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(ParticlePlayback, EmitWorksWhileStoppedAndParticlesStillAge) {
  ParticleSystemDef d = StillDef();
  d.startLifetime = 0.2f;
  ParticleSystem ps(d);
  ps.Emit(3);
  EXPECT_EQ(ps.particleCount(), 3u);
  RunFor(ps, 0.3f);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.IsAlive());
}
