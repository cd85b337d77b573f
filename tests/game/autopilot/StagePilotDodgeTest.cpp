/*
 * Feeds ChooseDodge one situation per case and checks the direction it returns for a heroine
 * standing at the origin. Each case lists the threats around her, whether a wall blocks her right
 * side, and either that she should stand still or which way she should step. The expected
 * direction is a projection with a lower limit, so the exact angle stays free.
 */
#include "game/autopilot/StagePilotDodge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pomra {
namespace {

constexpr float SPEED = 2.5f;  // the heroine's walking speed, units/s

// When `stands` is set, the last three fields are not read, and those cases fill them with zeros.
struct DodgeCase {
  const char* name;
  std::vector<PilotThreat> threats;
  bool wallOnTheRight;    // nothing can be walked towards +x
  bool stands;            // she should stay and shoot
  engine::Vector3 along;  // otherwise her step, projected on this...
  float atLeast;          // ...is at least this (both signs when `eitherWay`)
  bool eitherWay;
};

class ChooseDodgeTest : public ::testing::TestWithParam<DodgeCase> {};

TEST_P(ChooseDodgeTest, StepsOutOfHarmOrStaysToShoot) {
  const DodgeCase& c = GetParam();
  // Stands in for the floor: it answers how far she can walk in direction d, up to max. With the
  // wall, directions leaning right by more than 0.1 give 0, while those nearly straight along z
  // stay open.
  PilotFreeDistance free = [&c](engine::Vector3, engine::Vector3 d, float max) {
    return c.wallOnTheRight && d.x > 0.1f ? 0.0f : max;
  };
  const engine::Vector3 step = ChooseDodge({0, 0, 0}, SPEED, c.threats, free);
  if (c.stands) {
    EXPECT_FLOAT_EQ(std::hypot(step.x, step.z), 0.0f) << step.x << ", " << step.z;
    return;
  }
  // The step is a direction of length 1, not a distance. That makes the projection below the
  // cosine of the angle to `along`: 0.7 allows about 45 degrees off, 0.5 allows 60.
  ASSERT_NEAR(std::hypot(step.x, step.z), 1.0f, 1e-3f);
  const float along = step.x * c.along.x + step.z * c.along.z;
  // With a bullet coming straight at her, left and right are equally good, so the sign is dropped.
  // Next to the wall only -x will do, and the sign counts.
  EXPECT_GE(c.eitherWay ? std::fabs(along) : along, c.atLeast) << step.x << ", " << step.z;
}

// Bullets fly at 6 units/s; she stands at the origin, the floor's far end
// towards +z.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseDodgeTest,
    ::testing::Values(
        DodgeCase{"NothingNear", {}, false, true, {}, 0, false},
        DodgeCase{
            "BulletStraightAtHerGoesSideways", {{{0, 0, 4}, {0, 0, -6}, 0.9f, 0}}, false, false, {1, 0, 0}, 0.7f, true},
        DodgeCase{"BulletPassingWideIsIgnored", {{{3, 0, 4}, {0, 0, -6}, 0.9f, 0}}, false, true, {}, 0, false},
        DodgeCase{"BulletFlyingAwayIsIgnored", {{{0, 0, 1.5f}, {0, 0, 6}, 0.9f, 0}}, false, true, {}, 0, false},
        DodgeCase{"BulletTooFarToMatterYet", {{{0, 0, 12}, {0, 0, -6}, 0.9f, 0}}, false, true, {}, 0, false},
        DodgeCase{"AWallLeavesOneSide", {{{0, 0, 4}, {0, 0, -6}, 0.9f, 0}}, true, false, {-1, 0, 0}, 0.7f, false},
        DodgeCase{"ACrossingShotIsSteppedOffItsLine",
                  {{{-4, 0, 0.3f}, {6, 0, 0}, 0.9f, 0}},
                  false,
                  false,
                  {0, 0, 1},
                  0.7f,
                  true},
        DodgeCase{"ALandingSpotUnderHerIsLeft", {{{0.3f, 0, 0}, {}, 1.4f, 0}}, false, false, {-1, 0, 0}, 0.5f, false},
        DodgeCase{
            "ABodyTooCloseIsWalkedAwayFrom", {{{0, 0, 2.2f}, {}, 1.6f, 3.2f}}, false, false, {0, 0, -1}, 0.5f, false},
        DodgeCase{"ABodyAtADistanceIsShotAt", {{{0, 0, 6}, {}, 1.6f, 3.2f}}, false, true, {}, 0, false}),
    [](const ::testing::TestParamInfo<DodgeCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pomra
