/*
 * Runs Validate over particle, line and trail definitions and checks the messages it returns, an
 * empty list meaning valid. The parameterized cases each start from a default definition, spoil it
 * in one way and expect one message. They therefore rest on the defaults being valid, which the
 * first test checks by itself.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/fx/FxValidate.h"

using namespace engine;
using namespace engine::fx;

TEST(FxValidate, DefaultsAreValid) {
  EXPECT_TRUE(Validate(ParticleSystemDef{}).empty());
  EXPECT_TRUE(Validate(LineRendererDef{}).empty());
  EXPECT_TRUE(Validate(TrailRendererDef{}).empty());
}

// The name becomes the suffix of the generated test, so it has to be unique and made of characters
// that GoogleTest accepts, without spaces.
struct BadParticleCase {
  const char* name;
  std::function<void(ParticleSystemDef&)> spoil;
  const char* path;  // expected at the start of a message
};

class BadParticleDef : public ::testing::TestWithParam<BadParticleCase> {};

TEST_P(BadParticleDef, IsReportedWithItsPath) {
  ParticleSystemDef d;
  GetParam().spoil(d);
  std::vector<std::string> errors = Validate(d);
  // Exactly one message: a single bad value must not set off further complaints about other
  // fields.
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
  // rfind with position 0 can match only at the very start, which makes this a prefix test and
  // leaves the wording after the path free.
  EXPECT_EQ(errors[0].rfind(GetParam().path, 0), 0u) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadParticleDef,
    ::testing::Values(
        BadParticleCase{"ZeroDuration", [](auto& d) { d.duration = 0; }, "duration:"},
        BadParticleCase{"NeverLives", [](auto& d) { d.startLifetime = 0; }, "startLifetime:"},
        BadParticleCase{"BurstCountsCrossed",
                        [](auto& d) {
                          // The first burst is a valid default, so index 1 in the path shows that
                          // the right element is named. Its minimum of 5 is above its maximum of
                          // 2.
                          d.emission.bursts = {Burst{}, Burst{0, 5, 2, 1, 0.01f, 1}};
                        },
                        "emission.bursts[1].maxCount:"},
        BadParticleCase{"EndlessBurstWithoutInterval",
                        [](auto& d) {
                          d.emission.bursts = {Burst{0, 1, 1, 0, 0, 1}};
                        },
                        "emission.bursts[0].interval:"},
        BadParticleCase{"ConeTooWide", [](auto& d) { d.shape.angle = 120; }, "shape.angle:"},
        BadParticleCase{"UnknownShape", [](auto& d) { d.shape.type = static_cast<ShapeType>(42); }, "shape.type:"},
        BadParticleCase{"CurveWithoutKeys", [](auto& d) { d.startSize.mode = CurveMode::Curve; }, "startSize.curve:"},
        BadParticleCase{"NoTiles", [](auto& d) { d.textureSheet.tilesX = 0; }, "textureSheet.tilesX:"},
        BadParticleCase{"NotANumber", [](auto& d) { d.collision.dampen = std::nanf(""); }, "collision.dampen:"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(FxValidate, TrailNeedsALifetimeAndLineNeedsFinitePoints) {
  TrailRendererDef t;
  t.time = 0;
  ASSERT_EQ(Validate(t).size(), 1u);
  EXPECT_EQ(Validate(t)[0], "time: must be above 0");
  LineRendererDef l;
  l.positions = {{0, 0, 0}, {INFINITY, 0, 0}};
  ASSERT_EQ(Validate(l).size(), 1u);
  EXPECT_EQ(Validate(l)[0].rfind("positions[1]:", 0), 0u);
}
