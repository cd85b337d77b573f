/*
 * Steps a particle system above flat planes and checks what a hit causes: removal or bounce, lost
 * lifetime, one callback per owner and a list of events. Tests that need other settings change def
 * or ground before Make builds the system from them. StepAll then drives it and counts steps, and
 * the callback files each reported owner under the step in which it came.
 */
#include <gtest/gtest.h>

#include <map>

#include "FxTestUtil.h"

using namespace engine;
using namespace engine::fx;
using fxtest::FakePlanes;
using fxtest::RunFor;

namespace {

// A downward spray from one unit above a ground plane: particles cross y = 0 after 0.1 s.
class ParticleCollisionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    def.simulationSpace = SimulationSpace::World;
    def.startSpeed = 10;
    def.startLifetime = 5;
    def.startSize = 0.2f;
    def.emission.rateOverTime = 0;
    // Minimum and maximum are both 20 and there is one cycle, so the count is exact whatever the
    // seed.
    def.emission.bursts = {{0, 20, 20, 1, 0.01f, 1}};
    def.shape.type = ShapeType::Edge;  // x in [-1, 1], heading +y ...
    def.shape.radius = 1;
    def.shape.rotation = {180, 0, 0};  // ... turned to head down
    def.collision.enabled = true;
    def.collision.sendCollisionMessages = true;
    def.collision.killOnHit = true;
    def.collision.collidesWith = 1;
    ground.planes = {{42, 0, -10, 10}};
  }

  // The callback captures the fixture and not the local system, so it stays valid when the system
  // is returned. The query is also a fixture member and outlives the systems that the tests hold.
  ParticleSystem Make() {
    ParticleSystem ps(def, 11);
    ps.SetTransform({0, 1, 0}, Quaternion::identity());
    ps.SetCollisionQuery(&ground);
    ps.SetCollisionCallback([this](uint64_t owner) { calls[step].push_back(owner); });
    return ps;
  }

  // The counter goes up after Step returns, so callbacks made during a step see that step's own
  // index, starting at 0.
  void StepAll(ParticleSystem& ps, int steps) {
    for (int i = 0; i < steps; ++i, ++step) ps.Step(fxtest::kStep);
  }

  ParticleSystemDef def;
  FakePlanes ground;
  int step = 0;
  std::map<int, std::vector<uint64_t>> calls;  // step → owners reported
};

}  // namespace

TEST_F(ParticleCollisionFixture, KillOnHitReportsTheOwnerOnceAndRemovesTheParticles) {
  ParticleSystem ps = Make();
  ps.Play();
  StepAll(ps, 1);
  ASSERT_EQ(ps.particleCount(), 20u);
  // The centre touches at y = 0.1, which is 0.9 units or 0.09 s of fall at speed 10, so six steps
  // of 1/30 s leave room to spare.
  StepAll(ps, 5);
  EXPECT_EQ(ps.particleCount(), 0u);
  // All particles share one height and speed, so they land in the same step and the map holds a
  // single key.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls.begin()->second, std::vector<uint64_t>{42});
  EXPECT_NEAR(ground.lastRadius, 0.1f, 1e-6f);  // half the size × radius scale
}

TEST_F(ParticleCollisionFixture, EventsOfTheStepAreCollectedPerOwner) {
  ParticleSystem ps = Make();
  std::vector<ParticleCollisionEvent> got;
  size_t collected = 0;
  // This replaces the callback set by Make, so calls stays empty here. The events are fetched from
  // inside the callback, while the step is still running.
  ps.SetCollisionCallback([&](uint64_t owner) { collected = ps.GetCollisionEvents(owner, got); });
  ps.Play();
  StepAll(ps, 6);
  EXPECT_EQ(collected, 20u);
  for (const ParticleCollisionEvent& e : got) {
    EXPECT_EQ(e.owner, 42u);
    EXPECT_NEAR(e.intersection.y, 0.1f, 1e-5f);  // one particle radius above the ground
    EXPECT_EQ(e.normal, Vector3::up());
    EXPECT_LT(e.velocity.y, 0);
  }
  std::vector<ParticleCollisionEvent> none;
  EXPECT_EQ(ps.GetCollisionEvents(7, none), 0u);
  StepAll(ps, 1);
  EXPECT_TRUE(ps.collisionEvents().empty());  // events last one step
}

TEST_F(ParticleCollisionFixture, TwoOwnersHitInOneStepAreEachCalledOnce) {
  // The planes meet at x = 0 and their ranges are half open, so a particle there belongs to owner
  // 2 alone.
  ground.planes = {{1, 0, -10, 0}, {2, 0, 0, 10}};
  ParticleSystem ps = Make();
  ps.Play();
  StepAll(ps, 6);
  ASSERT_EQ(calls.size(), 1u);
  std::vector<uint64_t> owners = calls.begin()->second;
  // Sorting keeps the test independent of the order in which the owners are reported.
  std::sort(owners.begin(), owners.end());
  EXPECT_EQ(owners, (std::vector<uint64_t>{1, 2}));
}

TEST_F(ParticleCollisionFixture, LayerMaskAndSendFlagAreHonoured) {
  def.collision.collidesWith = 2;  // ground is on layer 1
  ParticleSystem masked = Make();
  masked.Play();
  StepAll(masked, 6);
  EXPECT_EQ(masked.particleCount(), 20u);

  def.collision.collidesWith = 1;
  def.collision.sendCollisionMessages = false;
  calls.clear();
  ParticleSystem quiet = Make();
  quiet.Play();
  StepAll(quiet, 6);
  EXPECT_EQ(quiet.particleCount(), 0u);  // still killed
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(quiet.collisionEvents().empty());
}

TEST_F(ParticleCollisionFixture, BounceReflectsAndLifetimeLossShortensLife) {
  def.collision.killOnHit = false;
  def.collision.bounce = 0.5f;
  def.collision.dampen = 0;
  def.collision.lifetimeLoss = 0.5f;
  ParticleSystem ps = Make();
  ps.Play();
  StepAll(ps, 6);
  ASSERT_EQ(ps.particleCount(), 20u);
  for (const Particle& p : ps.particles()) {
    // A bounce of 0.5 turns the speed of 10 downwards into 5 upwards, and a dampen of 0 takes
    // nothing more away.
    EXPECT_NEAR(p.velocity.y, 5, 1e-4f);
    EXPECT_GE(p.position.y, 0.0f);
    // Losing half of a 5 second life leaves at most 2.5 s, just under the limit.
    EXPECT_LT(p.remainingLifetime, 2.6f);
  }
}

TEST_F(ParticleCollisionFixture, ListenerMayStopAndClearTheSystemMidStep) {
  def.emission.bursts = {{0, 20, 20, 0, 0.05f, 1}};  // keeps firing
  ParticleSystem stream = Make();
  // The listener stops and clears the very system whose Step is calling it, so that step has to
  // cope with its particles vanishing. The later steps must not fire the repeating burst again.
  stream.SetCollisionCallback([&](uint64_t) { stream.Stop(true, ParticleStopBehavior::StopEmittingAndClear); });
  stream.Play();
  StepAll(stream, 10);
  EXPECT_EQ(stream.particleCount(), 0u);
  EXPECT_FALSE(stream.IsAlive());
}
