/*
 * Checks that events of a parent's particles emit into other systems, and that moving an emitter
 * releases particles by distance. AddSubEmitter ties a trigger and a count to a second system,
 * whose particles then show where and how often the trigger fired.
 */
#include <gtest/gtest.h>

#include "FxTestUtil.h"

using namespace engine;
using namespace engine::fx;
using fxtest::FakePlanes;
using fxtest::RunFor;
using fxtest::StillDef;

namespace {

ParticleSystemDef Sparks() {
  ParticleSystemDef d = StillDef();
  // Long enough to outlast the runs below, so the emitted particles are still there to count.
  d.startLifetime = 5;
  return d;
}

}  // namespace

TEST(SubEmitters, DeathEmitsWhereTheParentParticleDied) {
  ParticleSystemDef d = StillDef();
  d.startSpeed = 2;
  d.startLifetime = 0.5f;
  ParticleSystem parent(d), sparks(Sparks());
  parent.AddSubEmitter(SubEmitterTrigger::Death, &sparks, 3);
  parent.Emit(1);
  RunFor(parent, 0.4f);
  EXPECT_EQ(sparks.particleCount(), 0u);
  RunFor(parent, 0.2f);
  ASSERT_EQ(sparks.particleCount(), 3u);
  EXPECT_NEAR(sparks.particles()[0].position.z, 1.0f, 0.1f);  // 2 units/s for half a second
}

TEST(SubEmitters, BirthAndCollisionTriggerTheirOwnEmitters) {
  ParticleSystemDef d = StillDef();
  d.startSpeed = 10;
  d.shape.enabled = true;
  d.shape.type = ShapeType::Point;
  d.shape.rotation = {90, 0, 0};  // heading down
  d.collision.enabled = true;
  d.collision.killOnHit = true;
  ParticleSystem parent(d), born(Sparks()), splash(Sparks());
  FakePlanes ground;
  ground.planes = {{1, 0, -5, 5}};
  parent.SetTransform({0, 1, 0}, Quaternion::identity());
  parent.SetCollisionQuery(&ground);
  parent.AddSubEmitter(SubEmitterTrigger::Birth, &born, 1);
  parent.AddSubEmitter(SubEmitterTrigger::Collision, &splash, 4);
  parent.Emit(2);
  // Birth fires inside Emit itself, before any step has run.
  EXPECT_EQ(born.particleCount(), 2u);
  RunFor(parent, 0.2f);
  EXPECT_EQ(parent.particleCount(), 0u);
  // Two parents hit and each emits 4. They have half a unit to fall at 10 units/s, so 0.2 s is
  // ample.
  ASSERT_EQ(splash.particleCount(), 8u);
  EXPECT_NEAR(splash.particles()[0].position.y, 0.5f, 1e-4f);  // the parent's centre on touching (size 1)
}

TEST(Emission, RateOverDistanceFollowsTheEmittersPath) {
  ParticleSystemDef d = StillDef();
  d.emission.rateOverDistance = 2;  // per unit moved
  ParticleSystem ps(d);
  ps.Play();
  // The first pass only sets the start at x = 0; the other 30 move 0.1 each.
  for (int i = 0; i <= 30; ++i) {
    ps.SetTransform({i * 0.1f, 0, 0}, Quaternion::identity());
    ps.Step(fxtest::kStep);
  }
  EXPECT_NEAR(static_cast<float>(ps.particleCount()), 6, 1);  // 3 units
}
