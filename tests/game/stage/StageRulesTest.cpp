/*
 * Pins the pure calculations behind a stage without loading a scene: which enemy carries a heal,
 * where the camera root sits, and how a horizontal angle becomes a vertical one. Each check passes
 * plain numbers to a static method of StageController or StageCameraController and compares the
 * result, so no case depends on another. The heal and field-of-view checks take their rows from
 * parameter tables, whose first field also becomes the test's name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/stage/StageCameraController.h"
#include "game/stage/StageController.h"

namespace pomra {
namespace {

struct CarrierCase {
  const char* name;
  std::vector<int32_t> priorities;
  float u;
  int expected;
};

class HealCarrier : public ::testing::TestWithParam<CarrierCase> {};

// With {100, 100} the total is 200, so 0.25 lands at 50 in the first share and 0.75 at 150 in the
// second. At 1.0 the point is 200, past both, and the answer is -1. A plain share walk over {0,
// 999, 100} would put 0.99 at 1088, in the last share, yet index 1 is expected: 999 wins as soon
// as the walk reaches it.
TEST_P(HealCarrier, WalksThePrioritiesInListOrder) {
  EXPECT_EQ(StageController::ChooseHealCarrier(GetParam().priorities, GetParam().u), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HealCarrier,
                         ::testing::Values(CarrierCase{"FirstShare", {100, 100}, 0.25f, 0},
                                           CarrierCase{"SecondShare", {100, 100}, 0.75f, 1},
                                           CarrierCase{"TopOfTheRangeChoosesNone", {100, 100}, 1.0f, -1},
                                           CarrierCase{"MaxPriorityWinsOutright", {0, 999, 100}, 0.99f, 1},
                                           CarrierCase{"EarlierShareBeforeAMaxOne", {100, 999}, 0.0f, 0},
                                           CarrierCase{"NoEnemies", {}, 0.5f, -1},
                                           CarrierCase{"OnlyZeroPriorities", {0, 0}, 0.5f, -1}),
                         [](const ::testing::TestParamInfo<CarrierCase>& p) { return std::string(p.param.name); });

TEST(StageCameraPose, DefaultRootSitsBehindAndAboveTheHeroine) {
  // Distance 15 at a pitch of 25 degrees gives 15 × sin 25 = 6.339 up and 15 × cos 25 = 13.595
  // back.
  const engine::Vector3 p = StageCameraController::RootPosition({2, 0.5f, 3}, 15, 25);
  EXPECT_NEAR(p.x, 2.0f, 1e-4f);
  EXPECT_NEAR(p.y, 6.339f, 1e-3f);  // the heroine's height is not followed
  EXPECT_NEAR(p.z, 3.0f - 13.595f, 1e-3f);
}

struct FieldOfViewCase {
  const char* name;
  float horizontal;
  float aspect;
  float vertical;
};

class StageCameraFieldOfView : public ::testing::TestWithParam<FieldOfViewCase> {};

// The vertical angle is 2 × atan(tan(horizontal / 2) / aspect). For 24 degrees at 9:16 that is tan
// 12 = 0.2126, divided by 0.5625 = 0.378, whose arctangent is 20.70 degrees, doubled to 41.40.
TEST_P(StageCameraFieldOfView, SpansTheWidthWhateverTheHeight) {
  EXPECT_NEAR(StageCameraController::VerticalFieldOfView(GetParam().horizontal, GetParam().aspect),
              GetParam().vertical, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Frames, StageCameraFieldOfView,
                         ::testing::Values(FieldOfViewCase{"Square", 60, 1, 60},
                                           FieldOfViewCase{"Portrait", 24, 9.0f / 16.0f, 41.40f},
                                           FieldOfViewCase{"TallerSeesMoreAhead", 24, 9.0f / 19.5f, 49.46f},
                                           FieldOfViewCase{"Landscape", 60, 16.0f / 9.0f, 35.98f}),
                         [](const ::testing::TestParamInfo<FieldOfViewCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pomra
