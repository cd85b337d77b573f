// When states are entered and how their time runs.

#include <gtest/gtest.h>

#include "AnimTestSupport.h"

namespace engine {
namespace {

using namespace animtest;

// Nothing here runs the application's frame loop; each test passes its own time step to Update.
constexpr float kFrame = 1.0f / 30.0f;

// Idle (1 s loop, x=0), Run (2 s loop, x=10), Die (1 s once, x=10), Fast (1 s loop at speed 2).
const char* kBasic = R"({
  "name": "Basic",
  "parameters": [ { "name": "Rate", "type": "float", "default": 1 } ],
  "defaultState": "Idle",
  "states": [
    { "name": "Idle", "clip": "Hold0" },
    { "name": "Run", "clip": "Hold10" },
    { "name": "Die", "clip": "OnceHold10" },
    { "name": "Fast", "clip": "Hold20", "speed": 2, "speedParameter": "Rate" }
  ] })";

// Advances in whole frames, rounding to the nearest: 0.8 s is 24 updates. Plain truncation could
// lose a frame when the float division lands just below a whole number.
void Step(AnimatorRuntime& a, float seconds) {
  int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) a.Update(kFrame);
}

// Each clip holds the bone at a fixed x, so BoneX tells which state is posing: 0 is Idle and 10 is
// Run. The call itself changes neither state nor pose.
TEST(AnimatorRequests, PlayIsEnteredOnTheNextUpdateNotAtTheCall) {
  AnimatorRuntime a(Parse(kBasic));
  a.Play("Run");
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle"));
  EXPECT_FLOAT_EQ(BoneX(a), 0);
  a.Update(kFrame);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Run"));
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_FLOAT_EQ(BoneX(a), 10);
}

// During a cross-fade the state being left stays current and the one being
// entered is the next state; it becomes current once the blend is complete.
TEST(AnimatorRequests, CrossFadeReportsTheSourceAsCurrentUntilTheBlendEnds) {
  AnimatorRuntime a(Parse(kBasic));
  a.CrossFade("Run", 0.3f);  // 0.3 of Idle's 1 s
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle"));
  EXPECT_FALSE(a.IsInTransition());

  a.Update(0.1f);
  EXPECT_TRUE(a.IsInTransition());
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle"));
  EXPECT_TRUE(a.GetNextStateInfo().IsName("Run"));
  EXPECT_NEAR(a.GetTransitionProgress(), 1.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(BoneX(a), 10.0f / 3.0f, 1e-3f);  // linear in weight

  a.Update(0.1f);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle"));
  // The steps now add up to 0.31 s, clearly past the 0.3 s blend, so the result does not hang on
  // how a sum of exactly 0.3 rounds.
  a.Update(0.11f);
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Run"));
  EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.31f / 2.0f, 1e-4f);  // Run ran during the blend
  EXPECT_FLOAT_EQ(BoneX(a), 10);
  // Once the blend has ended, Run is the current state and is no longer reported as the next one.
  EXPECT_FALSE(a.GetNextStateInfo().IsName("Run"));
}

// The blend is given in seconds here, not as a fraction of the source state. After 0.25 of 0.5 s
// the weight is one half, so x is 5. Both steps are exact in binary, so their sum reaches the end
// without a rounding error.
TEST(AnimatorRequests, CrossFadeInFixedTimeLastsThoseSeconds) {
  AnimatorRuntime a(Parse(kBasic));
  a.CrossFadeInFixedTime("Run", 0.5f);
  a.Update(0.25f);
  EXPECT_NEAR(BoneX(a), 5.0f, 1e-3f);
  a.Update(0.25f);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Run"));
}

TEST(AnimatorRequests, PlayStartsAtTheGivenNormalizedTime) {
  AnimatorRuntime a(Parse(kBasic));
  a.Play("Run", 0, 0.5f);
  // A step of zero takes up the request without moving time, so the start position can be read
  // unchanged.
  a.Update(0);
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.5f);
}

TEST(AnimatorRequests, UnknownStateIsIgnored) {
  AnimatorRuntime a(Parse(kBasic));
  a.Play("Rn");
  a.Update(kFrame);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle"));
}

TEST(AnimatorTime, NormalizedTimeCountsLoopsOnALoopingState) {
  AnimatorRuntime a(Parse(kBasic));
  a.Play("Run");  // 2 s long
  a.Update(0);
  // 150 updates make 5 s, which is 2.5 lengths of the 2 s clip.
  Step(a, 5.0f);  // 2.5 lengths
  AnimatorStateInfo info = a.GetCurrentStateInfo();
  EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-3f);
  EXPECT_TRUE(info.loop);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
}

TEST(AnimatorTime, NonLoopingStateReachesExactlyOneAndStays) {
  AnimatorRuntime a(Parse(kBasic));
  a.Play("Die");
  a.Update(0);
  Step(a, 0.8f);
  EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.8f, 1e-3f);
  EXPECT_GE(a.GetCurrentStateInfo().normalizedTime + 1e-4f, 0.8f);
  // 24 and 9 updates make 1.1 s, past the end of the 1 s clip. The comparison is exact because the
  // time is held at 1, not merely near it.
  Step(a, 0.3f);
  EXPECT_EQ(a.GetCurrentStateInfo().normalizedTime, 1.0f);
  Step(a, 3.0f);
  EXPECT_EQ(a.GetCurrentStateInfo().normalizedTime, 1.0f);
  EXPECT_FALSE(a.GetCurrentStateInfo().loop);
}

TEST(AnimatorTime, StateSpeedParameterAndAnimatorSpeedMultiply) {
  AnimatorRuntime a(Parse(kBasic));
  a.Play("Fast");  // speed 2 x Rate
  a.SetFloat("Rate", 1.5f);
  a.SetSpeed(0.5f);
  a.Update(0);
  a.Update(0.2f);  // 0.2 * 0.5 * 2 * 1.5 = 0.3 of 1 s
  EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.3f, 1e-5f);
  // The reported speed is that of the state with its parameter, 2 * 1.5; the animator's own 0.5
  // slows time but is not part of this value.
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().speed, 3.0f);
}

// The blend is stopped at 0.1 of 0.5 s, a progress of 0.2, and must stay there for two seconds of
// updates. Play is kept while frozen; when the speed returns it replaces the unfinished blend, so
// Die becomes current instead of Run.
TEST(AnimatorTime, SpeedZeroFreezesTimeTransitionsAndRequests) {
  AnimatorRuntime a(Parse(kBasic));
  a.CrossFadeInFixedTime("Run", 0.5f);
  a.Update(0.1f);
  float progress = a.GetTransitionProgress();
  float idleTime = a.GetCurrentStateInfo().normalizedTime;

  a.SetSpeed(0);
  Step(a, 2.0f);
  EXPECT_FLOAT_EQ(a.GetTransitionProgress(), progress);
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, idleTime);
  a.Play("Die");
  a.Update(kFrame);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle"));

  a.SetSpeed(1);
  a.Update(kFrame);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Die"));
}

// The second cross-fade comes after 10 frames, a third of a second into a 0.7 s blend, so the
// comparison also covers an interrupted blend. The positions are compared as exact floats: two
// runs must match to the last bit, not just closely.
TEST(AnimatorTime, SameInputsGiveTheSamePoseFrameForFrame) {
  auto run = [] {
    AnimatorRuntime a(Parse(kBasic));
    std::vector<float> xs;
    a.CrossFade("Run", 0.7f);
    for (int i = 0; i < 40; ++i) {
      if (i == 10) a.CrossFade("Fast", 0.2f);
      a.Update(kFrame);
      xs.push_back(BoneX(a));
    }
    return xs;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace engine
