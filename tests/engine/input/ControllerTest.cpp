/*
 * Turns controller events into sticks, buttons and actions and reads them back through Input. Each
 * test queues events with Send, runs Frame to apply them and then checks the result. State carries
 * over from one Frame to the next within a test, so later steps build on what earlier ones left
 * held.
 */
#include "InputFixture.h"

namespace engine::testing {
namespace {

TEST_F(InputTest, LeftStickIsAnAxisWithUpPositive) {
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, 0));
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.0f, 1e-5f);

  // SDL's y grows downwards: pushing the stick away reads negative there.
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 0));
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -32768));
  Frame();
  EXPECT_NEAR(Input::gamepadStick().y, 1.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-5f);
}

TEST_F(InputTest, RestingStickDriftIsIgnoredAndTheRestStretched) {
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 3000));  // about 0.09
  Frame();
  EXPECT_EQ(Input::gamepadStick(), Vector2(0, 0));

  // The stretch is linear: with a dead zone of 0.2, 0.6 becomes (0.6 - 0.2) / (1 - 0.2) = 0.5, so
  // movement starts from zero at the edge instead of jumping.
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, 19660));  // about 0.6: halfway past the dead zone
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3f);
}

TEST_F(InputTest, OtherAxesDoNotMove) {
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
  Frame();
  EXPECT_EQ(Input::moveAxis(), Vector2(0, 0));
}

TEST_F(InputTest, ButtonsOfTwoPadsCombineAndARemovedPadLetsGo) {
  Send(PadButton(3, SDL_CONTROLLER_BUTTON_A, true));
  Frame();
  EXPECT_TRUE(Input::GetButtonDown(GamepadButton::A));
  EXPECT_TRUE(Input::GetActionDown(InputAction::Confirm));

  Send(PadButton(4, SDL_CONTROLLER_BUTTON_A, true));
  Frame();
  EXPECT_FALSE(Input::GetButtonDown(GamepadButton::A));  // already held on the other pad

  // Pad 4 still holds A, so the combined button neither lifts nor reports an edge.
  Send(PadButton(3, SDL_CONTROLLER_BUTTON_A, false));
  Frame();
  EXPECT_FALSE(Input::GetButtonUp(GamepadButton::A));
  EXPECT_TRUE(Input::GetButton(GamepadButton::A));

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 4;
  // Queued ahead of the removal in the same frame, so the removal has to clear the pad's stick as
  // well as its held button.
  Send(PadAxis(4, SDL_CONTROLLER_AXIS_LEFTX, 32767));
  Send(removed);
  Frame();
  EXPECT_TRUE(Input::GetButtonUp(GamepadButton::A));
  EXPECT_EQ(Input::gamepadStick(), Vector2(0, 0));
}

}  // namespace
}  // namespace engine::testing
