/*
 * Emits 300 particles from each kind of shape and checks that their start positions and directions
 * fit it, then checks how transform scale, rotation and simulation space affect particles. Shape
 * builds a shape definition and EmitShape turns it into a filled system at unit speed. The
 * parameterised test hands each particle's position and velocity to the predicate of its case. The
 * later tests place the system with SetTransform before emitting, and one moves it again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "FxTestUtil.h"

using namespace engine;
using namespace engine::fx;

namespace {

// Particles of a shape at unit speed, so each velocity is the start direction.
ParticleSystem EmitShape(const ShapeDef& shape, Vector3 scale, ScalingMode mode = ScalingMode::Hierarchy) {
  ParticleSystemDef d = fxtest::StillDef();
  d.shape = shape;
  d.startSpeed = 1;
  d.scalingMode = mode;
  // The fixed seed makes the random samples the same on each run, so a failing particle can be
  // reproduced.
  ParticleSystem ps(d, 5);
  ps.SetTransform({}, Quaternion::identity(), scale);
  ps.Emit(300);
  return ps;
}

// A shape paired with the test that its particles must pass; inside receives the start position
// and the unit direction.
struct ShapeCase {
  const char* name;
  ShapeDef shape;
  std::function<bool(Vector3 pos, Vector3 dir)> inside;
};

// A thickness of 1 fills the volume, while 0 keeps particles on the surface at exactly the radius.
ShapeDef Shape(ShapeType t, float radius = 1, float thickness = 1) {
  ShapeDef s;
  s.type = t;
  s.radius = radius;
  s.radiusThickness = thickness;
  return s;
}

}  // namespace

class ShapeBounds : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeBounds, StartPositionsAndDirectionsStayInTheShape) {
  const ShapeCase& c = GetParam();
  ParticleSystem ps = EmitShape(c.shape, Vector3::one());
  // Guards the loop below, which would pass without checking anything if no particles came out.
  ASSERT_EQ(ps.particleCount(), 300u);
  for (const Particle& p : ps.particles()) {
    // The predicates treat velocity as a direction, which holds only while its length is 1.
    EXPECT_NEAR(p.velocity.magnitude(), 1, 1e-4f);
    // ASSERT ends the test at the first particle outside, instead of reporting up to 300 of them.
    ASSERT_TRUE(c.inside(p.position, p.velocity)) << p.position.x << "," << p.position.y << "," << p.position.z;
  }
}

// Being a constant at namespace scope, this can be used in the lambdas below without a capture.
constexpr float kTol = 1e-4f;
// Box sizes are full extents, so {2, 4, 6} allows 1, 2 and 3 either side of the centre. An edge of
// radius 2 runs from -2 to 2 on x. The cone is checked at its base, where z is 0, with directions
// within 30 degrees of forward. In OffsetAndTurned a turn of 90 degrees about y takes forward to
// right, and the offset moves the point to y = 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeBounds,
    ::testing::Values(
        ShapeCase{"SphereVolume", Shape(ShapeType::Sphere, 2),
                  [](Vector3 p, Vector3) { return p.magnitude() <= 2 + kTol; }},
        ShapeCase{"SphereSurface", Shape(ShapeType::Sphere, 2, 0),
                  [](Vector3 p, Vector3 d) {
                    return std::fabs(p.magnitude() - 2) < kTol && Vector3::Dot(p.normalized(), d) > 0.999f;
                  }},
        ShapeCase{"Hemisphere", Shape(ShapeType::Hemisphere),
                  [](Vector3 p, Vector3 d) { return p.z >= -kTol && d.z >= -kTol && p.magnitude() <= 1 + kTol; }},
        ShapeCase{"Cone",
                  [] {
                    ShapeDef s = Shape(ShapeType::Cone, 0.5f);
                    s.angle = 30;
                    return s;
                  }(),
                  [](Vector3 p, Vector3 d) {
                    return std::fabs(p.z) < kTol && Vector2(p.x, p.y).magnitude() <= 0.5f + kTol &&
                           Vector3::Angle(d, Vector3::forward()) <= 30.01f;
                  }},
        ShapeCase{"Box",
                  [] {
                    ShapeDef s = Shape(ShapeType::Box);
                    s.boxSize = {2, 4, 6};
                    return s;
                  }(),
                  [](Vector3 p, Vector3 d) {
                    return std::fabs(p.x) <= 1 && std::fabs(p.y) <= 2 && std::fabs(p.z) <= 3 && d == Vector3::forward();
                  }},
        ShapeCase{"Circle", Shape(ShapeType::Circle, 3),
                  [](Vector3 p, Vector3 d) { return std::fabs(p.z) < kTol && p.magnitude() <= 3 + kTol && d.z == 0; }},
        ShapeCase{
            "Edge", Shape(ShapeType::Edge, 2),
            [](Vector3 p, Vector3 d) { return std::fabs(p.x) <= 2 && p.y == 0 && p.z == 0 && d == Vector3::up(); }},
        ShapeCase{"Point", Shape(ShapeType::Point),
                  [](Vector3 p, Vector3 d) { return p == Vector3::zero() && d == Vector3::forward(); }},
        ShapeCase{"OffsetAndTurned",
                  [] {
                    ShapeDef s = Shape(ShapeType::Point);
                    s.position = {0, 1, 0};
                    s.rotation = {0, 90, 0};
                    return s;
                  }(),
                  [](Vector3 p, Vector3 d) {
                    return Vector3::Distance(p, {0, 1, 0}) < kTol && Vector3::Distance(d, Vector3::right()) < kTol;
                  }}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(ShapeScaling, HierarchyScaleDoublesTheShapeRadiusAndTheSize) {
  ShapeDef rim = Shape(ShapeType::Sphere, 1.5f, 0);
  ParticleSystem ps = EmitShape(rim, {2, 2, 2});
  for (const Particle& p : ps.particles()) {
    // Zero thickness puts each particle on the rim, so the distance is exactly 1.5 × 2.
    EXPECT_NEAR(p.position.magnitude(), 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.startSize, 2.0f);
  }
}

TEST(ShapeScaling, ShapeModeScalesPositionsButNotSizes) {
  ParticleSystem ps = EmitShape(Shape(ShapeType::Sphere, 1, 0), {2, 2, 2}, ScalingMode::Shape);
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.position.magnitude(), 2.0f, 1e-4f);
    // Under the same scale of 2 the Hierarchy mode above gives 2 here; only the distance doubles
    // in Shape mode.
    EXPECT_FLOAT_EQ(p.startSize, 1.0f);
  }
}

TEST(SimulationSpaceTest, LocalParticlesFollowTheTransformWorldOnesStay) {
  for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    ParticleSystemDef d = fxtest::StillDef();
    d.simulationSpace = space;
    ParticleSystem ps(d);
    ps.SetTransform({1, 0, 0}, Quaternion::identity());
    ps.Emit(1);
    // The particle was emitted with the system at x = 1. In local space it is carried along to 5,
    // in world space it stays at 1. The turn does not shift it, as it lies at the emitter's
    // origin.
    ps.SetTransform({5, 0, 0}, Quaternion::Euler(0, 90, 0));
    ps.Step(fxtest::kStep);
    float x = ps.WorldPosition(ps.particles()[0]).x;
    EXPECT_FLOAT_EQ(x, space == SimulationSpace::Local ? 5.0f : 1.0f);
  }
}

TEST(SimulationSpaceTest, WorldSpaceStartVelocityTurnsWithTheSystem) {
  ParticleSystemDef d = fxtest::StillDef();
  d.startSpeed = 2;
  ParticleSystem ps(d);
  ps.SetTransform({}, Quaternion::Euler(0, 90, 0));
  ps.Emit(1);
  Vector3 v = ps.WorldVelocity(ps.particles()[0]);
  // Forward (+z) at speed 2 becomes +x after the quarter turn about y.
  EXPECT_NEAR(v.x, 2, 1e-5f);
  EXPECT_NEAR(v.z, 0, 1e-5f);
}
