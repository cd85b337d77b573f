/*
 * Sends mouse and finger events and checks the pointer list, the touches and the mouse state they
 * produce. Pointer events are the changes of one frame in order of arrival, while touches list the
 * fingers that are down, plus those that lifted in this frame. Positions come in screen pixels and
 * in reference coordinates, which are twice as large on the fixture's screen. The mouse is pointer
 * 0 and fingers count from 1, with the first finger also working the left mouse button.
 */
#include <gmock/gmock.h>

#include "InputFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

::testing::Matcher<const PointerEvent&> IsPointer(int id, PointerPhase phase, Vector2 screen, Vector2 reference) {
  // Matches both coordinate forms exactly, so the positions used in the tests are chosen to come
  // out without rounding. The event's time is left unchecked.
  return ::testing::AllOf(Field(&PointerEvent::pointerId, id), Field(&PointerEvent::phase, phase),
                          Field(&PointerEvent::position, screen), Field(&PointerEvent::referencePosition, reference));
}

TEST_F(InputTest, MouseIsPointerZeroWithReferenceCoordinates) {
  Send(MouseButton(100, 200, true));
  Frame();
  EXPECT_THAT(Input::pointerEvents(), ElementsAre(IsPointer(0, PointerPhase::Down, {100, 200}, {200, 400})));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 0);  // the mouse is no finger

  // With the left button held, the move is listed as well. Each event keeps its own position,
  // while mousePosition ends at the last one, (120, 240).
  Send(MouseMove(110, 220));
  Send(MouseButton(120, 240, false));
  Frame();
  EXPECT_THAT(Input::pointerEvents(), ElementsAre(IsPointer(0, PointerPhase::Move, {110, 220}, {220, 440}),
                                                  IsPointer(0, PointerPhase::Up, {120, 240}, {240, 480})));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(120, 240));

  Frame();
  EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, MouseMovesWithoutAButtonAreNoPointerEvents) {
  Send(MouseMove(10, 10));
  // The right button has index 1 here. It updates the mouse state and position but creates no
  // pointer event, as only the left button acts as a pointer.
  Send(MouseButton(5, 5, true, SDL_BUTTON_RIGHT));
  Frame();
  EXPECT_TRUE(Input::pointerEvents().empty());
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), Vector2(5, 5));
}

TEST_F(InputTest, MouseCopiesOfTouchesAreIgnored) {
  SDL_Event e = MouseButton(10, 10, true);
  // SDL can send a mouse event of its own for a touch and marks it with this id. Taking it in
  // would report the same touch twice.
  e.button.which = SDL_TOUCH_MOUSEID;
  Send(e);
  Frame();
  EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, TwoFingersArePointersOneAndTwo) {
  // SDL's finger ids can be arbitrary numbers, so each new finger gets its own small id in order
  // of arrival. The position is a fraction of the window: 0.25 * 540 = 135 pixels across, or 270
  // in reference coordinates.
  Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f));
  Frame();
  EXPECT_THAT(Input::pointerEvents(), ElementsAre(IsPointer(1, PointerPhase::Down, {135, 480}, {270, 960}),
                                                  IsPointer(2, PointerPhase::Down, {405, 480}, {810, 960})));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).pointerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, PointerPhase::Down);

  // Pinch: both move apart.
  Send(Finger(SDL_FINGERMOTION, 77, 0.0f, 0.5f));
  Send(Finger(SDL_FINGERMOTION, 12, 1.0f, 0.5f));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Move);
  // The finger went from x = 135 to 0, and the delta is in screen pixels.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(-135, 0));
  EXPECT_EQ(Input::GetTouch(1).referencePosition, Vector2(1080, 960));

  // Without new events both fingers stay listed, but as stationary and with no movement left over
  // from the frame before.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  Send(Finger(SDL_FINGERUP, 77, 0.0f, 0.5f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);  // a finger that lifted is listed for its last frame
  EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Up);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).pointerId, 2);

  // The freed id goes to the next finger.
  Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  Frame();
  // Finger 2 is still down, so the new finger fills the gap at 1 and does not become 3.
  EXPECT_THAT(Input::pointerEvents(), ElementsAre(Field(&PointerEvent::pointerId, 1)));
}

TEST_F(InputTest, TheFirstFingerWorksTheLeftMouseButton) {
  Send(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_EQ(Input::mousePosition(), Vector2(270, 480));  // the first finger's, not the second's
  // Still listed once, as the finger.
  EXPECT_THAT(Input::pointerEvents(),
              ElementsAre(Field(&PointerEvent::pointerId, 1), Field(&PointerEvent::pointerId, 2)));

  Send(Finger(SDL_FINGERUP, 9, 0.1f, 0.1f));
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));  // the second finger lifting does not release it
  Send(Finger(SDL_FINGERMOTION, 8, 0.0f, 0.0f));
  Send(Finger(SDL_FINGERUP, 8, 0.0f, 0.0f));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The move and the lift arrive in one frame, and the position follows the finger to its end.
  EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
}

// Without a press the finger has no pointer id, so its move and lift have nothing to act on and
// leave no touch behind.
TEST_F(InputTest, FingerMovesWithoutADownAreIgnored) {
  Send(Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
  Frame();
  EXPECT_TRUE(Input::pointerEvents().empty());
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).pointerId, Touch{}.pointerId);  // out of range reads a default touch
}

TEST_F(InputTest, TheWindowMappingTakesOutTheLetterbox) {
  // A 600 x 960 window showing the 540 x 960 screen with 30-pixel bars left and right.
  Input::SetWindowSize(600, 960);
  // The mapping runs on window pixels. The mouse at x = 30 lands on 0. The finger's fraction is
  // first scaled by the window's width, 0.5 * 600 = 300, and then shifted to 270, so the window
  // size has to be set too.
  Input::SetWindowMapping([](Vector2 w) { return Vector2{w.x - 30, w.y}; });
  Send(MouseButton(30, 0, true));
  Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 1.0f));
  Frame();
  EXPECT_THAT(Input::pointerEvents(), ElementsAre(IsPointer(0, PointerPhase::Down, {0, 0}, {0, 0}),
                                                  IsPointer(1, PointerPhase::Down, {270, 960}, {540, 1920})));
}

TEST_F(InputTest, PointerEventsCarryTheFrameTime) {
  Frame();
  Send(MouseButton(1, 1, true));
  Frame();
  ASSERT_EQ(Input::pointerEvents().size(), 1u);
  // The time is that of the frame which applied the event, not of the moment it was sent between
  // the two frames.
  EXPECT_DOUBLE_EQ(Input::pointerEvents()[0].time, Time::unscaledTime());
}

// Covers both kinds of leftover: a finger already applied and held, and a key still waiting in the
// queue when the reset comes.
TEST_F(InputTest, ResetForgetsHeldPointersAndQueuedEvents) {
  Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Frame();
  Send(Key(SDL_SCANCODE_W, true));
  Application::Reset();
  Input::Reset();
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

}  // namespace
}  // namespace engine::testing
