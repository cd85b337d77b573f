// Parameter-driven transitions: Any State, conditions, triggers, exit times.

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using namespace animtest;

// One step of a 30 Hz game loop, so 30 updates make one second. The loop counts in the tests below
// are worked out from this and change meaning if it changes.
constexpr float kFrame = 1.0f / 30.0f;

// The heroine's pattern: one bool per state, entered from Any State.
const char* kBoolPerState = R"({
  "parameters": [ { "name": "Idle", "type": "bool" }, { "name": "Run", "type": "bool" },
                  { "name": "Hit", "type": "trigger" } ],
  "defaultState": "Idle",
  "states": [ { "name": "Idle", "clip": "Hold0" }, { "name": "Run", "clip": "Hold10" },
              { "name": "Flinch", "clip": "OnceHold10",
                "transitions": [ { "to": "Idle", "exitTime": 1, "duration": 0 } ] } ],
  "transitions": [
    { "from": "Any State", "to": "Idle", "conditions": [ { "parameter": "Idle", "mode": "true" } ], "duration": 0.2 },
    { "from": "Any State", "to": "Run", "conditions": [ { "parameter": "Run", "mode": "true" } ], "duration": 0.2 },
    { "from": "Any State", "to": "Flinch", "conditions": [ { "parameter": "Hit", "mode": "trigger" } ],
      "duration": 0, "canTransitionToSelf": true }
  ] })";

// The first Update opens the Any State transition and its 0.2 s blend, so Run is at first only the
// next state. The transition to Run does not set canTransitionToSelf, which is why a bool that
// stays true can't restart it.
TEST(AnimatorTransitions, BoolEntersItsStateFromAnyStateAndDoesNotRestartIt) {
  AnimatorRuntime a(Parse(kBoolPerState));
  a.SetBool("Run", true);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle"));
  a.Update(kFrame);
  ASSERT_TRUE(a.IsInTransition());
  EXPECT_TRUE(a.GetNextStateInfo().IsName("Run"));
  // One second of updates, well past the roughly six frames a 0.2 s blend takes.
  for (int i = 0; i < 30; ++i) a.Update(kFrame);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Run"));
  // Still true, but the state is not re-entered: its time keeps running.
  EXPECT_FALSE(a.IsInTransition());
  // Hold10 lasts two seconds, so a second of play gives about 0.5. If Run were re-entered after
  // each blend, its time would fall back to near zero and stay far below 0.4.
  EXPECT_GT(a.GetCurrentStateInfo().normalizedTime, 0.4f);

  // Run is cleared before Idle is set, because two true bools would leave two Any State
  // transitions open at once.
  a.SetBool("Run", false);
  a.SetBool("Idle", true);
  a.Update(kFrame);
  EXPECT_TRUE(a.GetNextStateInfo().IsName("Idle"));
}

// When a blend is interrupted, the state it was heading for becomes the current one and the new
// target becomes the next. That is why Run counts as current here although it was never fully
// reached.
TEST(AnimatorTransitions, AnyStateInterruptsARunningBlend) {
  AnimatorRuntime a(Parse(kBoolPerState));
  a.SetBool("Run", true);
  a.Update(kFrame);
  a.Update(kFrame);
  // Only two of about six blend frames have run, so the bone is still early on its way from 0 to
  // 10. A new blend that started from the full Run pose would jump to about 10 and break the
  // tolerance of 1 below.
  float xMid = BoneX(a);
  a.SetBool("Run", false);
  a.SetBool("Idle", true);
  a.Update(kFrame);
  EXPECT_TRUE(a.IsInTransition());
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Run"));
  EXPECT_TRUE(a.GetNextStateInfo().IsName("Idle"));
  // The new blend starts from the mix reached so far, without a jump.
  EXPECT_NEAR(BoneX(a), xMid, 1.0f);
  // Once the second blend has run out, nothing of Hold10 may remain in the pose, hence the exact
  // 0.
  for (int i = 0; i < 30; ++i) a.Update(kFrame);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle"));
  EXPECT_FLOAT_EQ(BoneX(a), 0);
}

// A trigger reads as true through GetBool until a transition uses it up. The Flinch transition has
// a duration of 0, so the state is already current after the same Update that consumes the
// trigger.
TEST(AnimatorTransitions, TriggerIsConsumedByTheTransitionThatFires) {
  AnimatorRuntime a(Parse(kBoolPerState));
  a.SetTrigger("Hit");
  EXPECT_TRUE(a.GetBool("Hit"));
  a.Update(kFrame);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Flinch"));
  EXPECT_FALSE(a.GetBool("Hit"));
  // The time is kept to tell playing on from restarting: the state name would be Flinch in both
  // cases, but a restart would not let the time grow.
  float t = a.GetCurrentStateInfo().normalizedTime;
  a.Update(kFrame);
  // Not fired again although the transition may restart its own state.
  EXPECT_GT(a.GetCurrentStateInfo().normalizedTime, t);
}

// Set and reset happen with no Update between them, so no transition gets to see the trigger. Both
// the current and the next state are checked, which covers an instant switch as well as a started
// blend.
TEST(AnimatorTransitions, TriggerWaitsUntilUsedOrReset) {
  AnimatorRuntime a(Parse(kBoolPerState));
  a.SetBool("Run", true);
  a.Update(kFrame);  // Run blend starts
  a.SetTrigger("Hit");
  a.ResetTrigger("Hit");
  a.Update(kFrame);
  EXPECT_FALSE(a.GetCurrentStateInfo().IsName("Flinch"));
  EXPECT_FALSE(a.GetNextStateInfo().IsName("Flinch"));
}

// Flinch leaves through its own transition, which has exit time 1 and no conditions, so no
// parameter has to be set for the return to Idle.
TEST(AnimatorTransitions, ExitTimeLeavesAOneShotWhenItEnds) {
  AnimatorRuntime a(Parse(kBoolPerState));
  a.SetTrigger("Hit");
  a.Update(kFrame);
  // The clip takes 30 frames. After 28 more updates the time is at most 29/30, just short of the
  // exit time.
  for (int i = 0; i < 28; ++i) a.Update(kFrame);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Flinch"));
  // Three more frames bring the time to at least 31/30, past 1 whether or not the entering frame
  // counted.
  for (int i = 0; i < 3; ++i) a.Update(kFrame);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Idle"));
}

// No defaultState is given, so the machine starts in the first state listed, A. All durations are
// 0, which lets a single Update show the outcome in GetCurrentStateInfo.
const char* kConditions = R"({
  "parameters": [ { "name": "Speed", "type": "float" }, { "name": "Mode", "type": "int" },
                  { "name": "Armed", "type": "bool", "default": true } ],
  "states": [
    { "name": "A", "clip": "Hold0", "transitions": [
        { "to": "B", "duration": 0,
          "conditions": [ { "parameter": "Speed", "mode": "greater", "threshold": 0.5 },
                          { "parameter": "Armed", "mode": "true" } ] },
        { "to": "C", "duration": 0, "conditions": [ { "parameter": "Mode", "mode": "equals", "threshold": 2 } ] } ] },
    { "name": "B", "clip": "Hold10", "transitions": [
        { "to": "A", "duration": 0, "conditions": [ { "parameter": "Speed", "mode": "less", "threshold": 0.1 } ] },
        { "to": "C", "duration": 0, "conditions": [ { "parameter": "Armed", "mode": "false" } ] } ] },
    { "name": "C", "clip": "Hold20", "transitions": [
        { "to": "A", "duration": 0, "conditions": [ { "parameter": "Mode", "mode": "notEqual", "threshold": 2 } ] },
        { "to": "B", "exitTime": 0.5, "duration": 0, "conditions": [ { "parameter": "Mode", "mode": "equals", "threshold": 3 } ] } ] }
  ] })";

// Each case gets a fresh runtime, sets its parameters and makes one Update, so at most the
// transitions leaving A decide the result. Armed defaults to true, so cases that don't touch it
// depend on Speed or Mode alone.
TEST(AnimatorTransitions, ConditionModesCompareAsDeclared) {
  struct Case {
    const char* name;
    std::function<void(AnimatorRuntime&)> set;
    const char* expect;
  };
  const Case cases[] = {
      {"float at threshold is not greater", [](AnimatorRuntime& a) { a.SetFloat("Speed", 0.5f); }, "A"},
      {"float greater and bool true", [](AnimatorRuntime& a) { a.SetFloat("Speed", 0.6f); }, "B"},
      {"all conditions must hold",
       [](AnimatorRuntime& a) {
         // This speed alone would open A -> B, as the case before shows. Only the second condition
         // holds it back.
         a.SetFloat("Speed", 0.6f);
         a.SetBool("Armed", false);
       },
       "A"},
      {"int equals", [](AnimatorRuntime& a) { a.SetInteger("Mode", 2); }, "C"},
      {"int not equal", [](AnimatorRuntime& a) { a.SetInteger("Mode", 1); }, "A"},
  };
  for (const Case& c : cases) {
    AnimatorRuntime a(Parse(kConditions));
    c.set(a);
    a.Update(kFrame);
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName(c.expect)) << c.name << ": got " << a.GetCurrentStateInfo().name;
  }
}

// Loop plays a one-second clip, so seconds and cycles are the same number in the tests below. Go
// defaults to true, and Next has no way out, so once reached it stays current.
const char* kExitTime = R"({
  "parameters": [ { "name": "Go", "type": "bool", "default": true } ],
  "states": [
    { "name": "Loop", "clip": "Hold0",
      "transitions": [ { "to": "Next", "exitTime": 0.5, "duration": 0,
                         "conditions": [ { "parameter": "Go", "mode": "true" } ] } ] },
    { "name": "Next", "clip": "Hold10" } ] })";

TEST(AnimatorTransitions, LoopingExitTimeFiresWhenTheCyclePassesIt) {
  AnimatorRuntime a(Parse(kExitTime));
  a.Update(0.4f);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Loop"));
  a.Update(0.2f);  // passes 0.5 during this step
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Next"));
}

// An exit time on a looping state is a mark that comes round in each cycle: 0.5, 1.5 and so on.
// The transition fires only in a step that crosses a mark while the conditions hold.
TEST(AnimatorTransitions, LoopingExitTimeMissedThisCycleWaitsForTheNext) {
  AnimatorRuntime a(Parse(kExitTime));
  // Go is off while the step from 0 to 0.7 crosses the first mark, so that chance is lost. Turning
  // Go on afterwards is not enough by itself.
  a.SetBool("Go", false);
  a.Update(0.7f);
  a.SetBool("Go", true);
  a.Update(0.5f);  // 1.2: the 0.5 mark of this cycle is behind
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Loop"));
  a.Update(0.4f);  // 1.6 passes 1.5
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Next"));
}

TEST(AnimatorParameters, DefaultsAndWrongNamesAndTypes) {
  AnimatorRuntime a(Parse(kConditions));
  EXPECT_TRUE(a.GetBool("Armed"));
  // Mode declares no default and therefore starts at 0.
  EXPECT_EQ(a.GetInteger("Mode"), 0);
  LogCapture log;
  // The misspelt name is set twice on purpose: the message must appear once, so that a call made
  // every frame does not flood the log.
  a.SetBool("Rn", true);
  a.SetBool("Rn", true);
  a.SetFloat("Mode", 1.0f);
  EXPECT_EQ(log.Count("parameter 'Rn' does not exist"), 1u);
  EXPECT_TRUE(log.Contains("'Mode' is not a float"));
  // The rejected float write must leave the integer as it was, not store a converted 1.
  EXPECT_EQ(a.GetInteger("Mode"), 0);
  EXPECT_FALSE(a.GetBool("Rn"));
}

// Ids are the names' hashes: setting by id drives the same transitions as by
// name, and a wrong id or type is reported once without touching anything.
TEST(AnimatorParameters, IdsAddressTheSameParametersAsNames) {
  AnimatorRuntime a(Parse(kConditions));
  const int speed = StringToHash("Speed"), mode = StringToHash("Mode"), armed = StringToHash("Armed");
  a.SetFloat(speed, 0.8f);
  // Mode 2 opens A -> C as well, but A -> B stands first in the list and wins, so the Update below
  // ends in B.
  a.SetInteger(mode, 2);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.8f);
  EXPECT_EQ(a.GetInteger(mode), 2);
  EXPECT_TRUE(a.GetBool(armed));
  a.Update(kFrame);
  EXPECT_TRUE(a.GetCurrentStateInfo().IsName("B")) << "Speed > 0.5 and Armed open A -> B";

  LogCapture log;
  a.SetBool(StringToHash("Rn"), true);
  a.SetBool(StringToHash("Rn"), true);
  // The parameter exists but has another type, so the message can give its name although only the
  // id was passed. The value stays at 2.
  a.SetFloat(mode, 1.0f);
  EXPECT_EQ(log.Count("no parameter has the id"), 1u);
  EXPECT_TRUE(log.Contains("'Mode' is not a float"));
  EXPECT_EQ(a.GetInteger(mode), 2);
  EXPECT_FALSE(a.GetBool(StringToHash("Rn")));
}

}  // namespace
}  // namespace engine
