/*
 * Runs a particle system whose settings are full of random ranges and checks that its seed alone
 * decides the outcome. Positions replays one fixed run and returns world positions, which the
 * tests compare between equal and different seeds.
 */
#include <gtest/gtest.h>

#include "FxTestUtil.h"

using namespace engine;
using namespace engine::fx;

namespace {

ParticleSystemDef Busy() {
  ParticleSystemDef d;
  d.shape.type = ShapeType::Sphere;
  d.startLifetime = MinMaxCurve::Between(0.5f, 1.5f);
  d.startSpeed = MinMaxCurve::Between(1, 4);
  d.startSize = MinMaxCurve::Between(0.1f, 0.3f);
  d.gravityModifier = 0.3f;
  d.emission.rateOverTime = 40;
  d.emission.bursts = {{0.2f, 5, 15, 3, 0.1f, 0.5f}};
  d.velocityOverLifetime.enabled = true;
  d.velocityOverLifetime.y = MinMaxCurve::Between(-1, 1);
  return d;
}

std::vector<Vector3> Positions(uint64_t seed, int steps) {
  ParticleSystem ps(Busy(), seed);
  ps.Play();
  // The emitter moves and turns before each step, so emission from a changing transform is covered
  // too.
  for (int i = 0; i < steps; ++i) {
    ps.SetTransform({i * 0.05f, 0, 0}, Quaternion::Euler(0, i * 3.0f, 0));
    ps.Step(fxtest::kStep);
  }
  std::vector<Vector3> out;
  for (const Particle& p : ps.particles()) out.push_back(ps.WorldPosition(p));
  return out;
}

}  // namespace

TEST(ParticleDeterminism, SameSeedGivesTheSameParticlesAfterManySteps) {
  std::vector<Vector3> a = Positions(1234, 90);
  // Without this guard two empty runs would compare equal and prove nothing.
  ASSERT_GT(a.size(), 20u);
  EXPECT_EQ(a, Positions(1234, 90));
}

TEST(ParticleDeterminism, OtherSeedGivesOtherParticles) { EXPECT_NE(Positions(1234, 90), Positions(1235, 90)); }

TEST(ParticleDeterminism, ReseedingReplaysTheSequence) {
  ParticleSystemDef d = Busy();
  ParticleSystem ps(d, 9);
  ps.Emit(10);
  // A copy is needed because Clear and the second Emit change the system's own list.
  std::vector<Particle> first = ps.particles();
  ps.Clear();
  ps.SetSeed(9);
  ps.Emit(10);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, ps.particles()[i].position);
}
