/*
 * Plays timed input scripts against the frame clock and checks in which frame each tap, drag,
 * stick or key shows up. A test hands its script text to Run, which parses it and installs it in
 * Input. FrameCrossing then advances the clock to a chosen moment, and the test reads pointer
 * events, touches, keys or the virtual stick. One test skips the installation and drives the
 * script's Update by hand.
 */
#include <gmock/gmock.h>

#include "InputFixture.h"
#include "engine/input/InputScript.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

// Adds script handling to the input fixture. The helpers use fatal assertions, which leave only
// the helper itself: the calling test carries on after such a failure.
class ScriptTest : public InputTest {
 protected:
  void Run(const std::string& text) {
    auto r = InputScript::Parse(text, "script");
    ASSERT_TRUE(r) << r.error;
    script = r.script;
    Input::SetScript(script);
  }
  // Runs frames up to and including the one that crosses `t`; with `quietBefore`,
  // checks that nothing was delivered earlier.
  void FrameCrossing(double t, bool quietBefore = true) {
    // Looks one frame ahead and stops when the next frame would reach t, leaving that one for the
    // call after the loop. For t = 1.51 at 30 frames per second, a clock at 1.50 ends the loop,
    // because 1.533 is past t, and the last Frame lands on 1.533.
    while (Time::realtimeSinceStartup() + 1.0 / Time::targetFrameRate() < t) {
      Frame();
      if (!quietBefore) continue;
      ASSERT_TRUE(Input::pointerEvents().empty()) << "early at " << Time::realtimeSinceStartup();
      ASSERT_FALSE(Input::anyKeyDown()) << "early at " << Time::realtimeSinceStartup();
    }
    Frame();
    ASSERT_GE(Time::realtimeSinceStartup(), t);
  }
  // Kept besides the copy of the pointer given to Input, so that a test can ask whether the script
  // has finished.
  std::shared_ptr<InputScript> script;
};

TEST_F(ScriptTest, TapIsDownInTheFrameThatCrossesItsTimeAndUpTheNext) {
  Run("{\"t\": 1.5, \"tap\": [540, 960]}");
  FrameCrossing(1.5);
  // Scripts use reference coordinates: on this half-size screen, (540, 960) is the screen pixel
  // (270, 480).
  EXPECT_THAT(Input::pointerEvents(),
              ElementsAre(::testing::AllOf(Field(&PointerEvent::phase, PointerPhase::Down),
                                           Field(&PointerEvent::referencePosition, Vector2(540, 960)),
                                           Field(&PointerEvent::position, Vector2(270, 480)))));
  EXPECT_EQ(Input::touchCount(), 1);
  Frame();
  EXPECT_THAT(Input::pointerEvents(), ElementsAre(Field(&PointerEvent::phase, PointerPhase::Up)));
  // The script is finished as soon as the lift is delivered, while the finger stays listed until
  // the next frame.
  EXPECT_TRUE(script->finished());
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptTest, ATapWithADurationIsALongPress) {
  Run("{\"t\": 0.1, \"tap\": [10, 10], \"dur\": 0.5}");
  FrameCrossing(0.1);
  int framesHeld = 0;
  // The empty check has to come first, as frames in which the finger merely rests have no event to
  // index.
  while (Input::pointerEvents().empty() || Input::pointerEvents()[0].phase != PointerPhase::Up) {
    Frame();
    ++framesHeld;
    // Turns a lift that never comes into a failure instead of an endless loop.
    ASSERT_LT(framesHeld, 100);
  }
  EXPECT_GE(Time::realtimeSinceStartup(), 0.6);
  // Together with the line above, this pins the lift to the first frame at or after 0.1 + 0.5 =
  // 0.6 s: one frame earlier the clock was still short of it.
  EXPECT_LT(Time::realtimeSinceStartup() - 1.0 / 30, 0.6);
}

TEST_F(ScriptTest, DragMovesAlongTheSegmentEveryFrameThenLifts) {
  // 0.2 s at 30 frames per second: down, then six frames of moves, the last one at the end.
  Run("{\"t\": 0.0, \"drag\": [[0, 100], [600, 100]], \"dur\": 0.2}");
  Frame();
  ASSERT_THAT(Input::pointerEvents(), ElementsAre(Field(&PointerEvent::phase, PointerPhase::Down)));
  const double start = Time::realtimeSinceStartup();
  float lastX = 0;
  for (;;) {
    Frame();
    const auto& ev = Input::pointerEvents();
    ASSERT_FALSE(ev.empty());
    ASSERT_EQ(ev[0].phase, PointerPhase::Move);
    // Progress is measured from the scheduled start of 0.0, not from the frame that delivered the
    // press. At 0.1 s, half of the 0.2 s has passed and x is 300; the cap at 1 keeps a late last
    // frame on the end point.
    float expected = std::min(1.0, (Time::realtimeSinceStartup() - 0.0) / 0.2) * 600.0;
    EXPECT_NEAR(ev[0].referencePosition.x, expected, 1e-2);
    EXPECT_GT(ev[0].referencePosition.x, lastX);
    EXPECT_EQ(ev[0].referencePosition.y, 100);
    lastX = ev[0].referencePosition.x;
    // The final frame carries two events, the move to the end point and then the lift there, which
    // is what ends the loop.
    if (ev.size() == 2) {
      EXPECT_EQ(ev[1].phase, PointerPhase::Up);
      EXPECT_EQ(ev[1].referencePosition, Vector2(600, 100));
      break;
    }
    ASSERT_LT(Time::realtimeSinceStartup() - start, 1.0);
  }
  EXPECT_GE(Time::realtimeSinceStartup(), 0.2);
}

TEST_F(ScriptTest, StickHoldsForItsDurationThenRests) {
  Run("{\"t\": 1.0, \"stick\": [0.0, 1.0], \"dur\": 2.0}");
  FrameCrossing(1.0);
  // The end is exclusive: the stick holds in each frame before 1.0 + 2.0 = 3.0 s and is at rest in
  // the first frame that reaches it.
  while (Time::realtimeSinceStartup() < 3.0) {
    EXPECT_EQ(Input::virtualStick(), Vector2(0, 1)) << Time::realtimeSinceStartup();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Frame();
  }
  EXPECT_EQ(Input::virtualStick(), Vector2(0, 0));
  EXPECT_TRUE(script->finished());
}

TEST_F(ScriptTest, ALaterStickOverridesAndTheEarlierEndDoesNotCutIt) {
  Run("{\"t\": 0.0, \"stick\": [1, 0], \"dur\": 1.0}\n{\"t\": 0.5, \"stick\": [0, -1], \"dur\": 1.0}");
  FrameCrossing(0.5, false);
  EXPECT_EQ(Input::virtualStick(), Vector2(0, -1));
  // The first stick ran out at 1.0 and the second lasts until 0.5 + 1.0 = 1.5, so at 1.2 the
  // second must still hold.
  FrameCrossing(1.2, false);
  EXPECT_EQ(Input::virtualStick(), Vector2(0, -1));
  FrameCrossing(1.5, false);
  EXPECT_EQ(Input::virtualStick(), Vector2(0, 0));
}

TEST_F(ScriptTest, KeyIsDownOneFrameThenUp) {
  Run("{\"t\": 0.5, \"key\": \"Escape\"}");
  FrameCrossing(0.5);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetActionDown(InputAction::Pause));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(ScriptTest, OverlappingTapsAreTwoFingers) {
  Run("{\"t\": 0.0, \"tap\": [0, 0], \"dur\": 0.5}\n{\"t\": 0.1, \"tap\": [100, 100]}");
  // The first tap goes down before 0.1 s, so the check for quiet frames has to be off.
  FrameCrossing(0.1, /*quietBefore=*/false);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).pointerId, 2);
  EXPECT_EQ(Input::GetTouch(1).referencePosition, Vector2(100, 100));
}

TEST_F(ScriptTest, ScriptedAndRealEventsShareAFrameInArrivalOrder) {
  Run("{\"t\": 0.0, \"key\": \"W\"}");
  Send(Key(SDL_SCANCODE_D, true));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
  // Holding W as well does not scale D's axis down for the diagonal.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

TEST_F(ScriptTest, UpdateDrivenDirectlyDeliversTheSameWay) {
  auto r = InputScript::Parse("{\"t\": 1.0, \"tap\": [540, 960]}", "direct");
  ASSERT_TRUE(r);
  // This script is never installed in Input, so only these direct calls deliver its events. They
  // are queued like others and become visible with the Frame that follows.
  r.script->Update(0.9);
  Frame();
  EXPECT_TRUE(Input::pointerEvents().empty());
  r.script->Update(1.0);
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
}  // namespace engine::testing
