/*
 * Feeds keyboard events through the SDL entry point and checks held keys, their press and release
 * edges, key names and the actions bound to them. Sent events wait in a queue until Frame applies
 * them, and everything read afterwards describes that one frame. An edge therefore lasts a single
 * frame, while the held state stays until a release arrives. The name tests call the lookup
 * directly and need no frame.
 */
#include "InputFixture.h"

namespace engine::testing {
namespace {

TEST_F(InputTest, KeyDownAndUpAreEdgesOfOneFrameEach) {
  Send(Key(SDL_SCANCODE_SPACE, true));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());

  // A frame without events clears the edges but leaves the key held.
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::anyKeyDown());

  Send(Key(SDL_SCANCODE_SPACE, false));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, EventsWaitForTheNextFrame) {
  Frame();
  Send(Key(SDL_SCANCODE_W, true));
  // Read between frames: still the frame that was.
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
}

// The key ends the frame released, so the held state alone would miss the tap; both edges are kept
// for the frame so that a quick press is still noticed.
TEST_F(InputTest, APressAndReleaseWithinOneFrameShowsBothEdges) {
  Send(Key(SDL_SCANCODE_RETURN, true));
  Send(Key(SDL_SCANCODE_RETURN, false));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

TEST_F(InputTest, KeyRepeatIsNotANewPress) {
  Send(Key(SDL_SCANCODE_A, true));
  Frame();
  // The system sends further key-down events while a key is held. They carry the repeat flag and
  // must not raise the press edge again.
  Send(Key(SDL_SCANCODE_A, true, /*repeat=*/true));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

struct KeyCase {
  SDL_Scancode scancode;
  const char* name;
  KeyCode key;
};

// InputTest already derives from the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class KeyMapTest : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMapTest, ScancodeReadsAsKeyAndName) {
  Send(Key(GetParam().scancode, true));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(GetParam().key));
  EXPECT_TRUE(Input::GetKey(GetParam().name));
}

// The names include aliases and a lower-case letter: "Up" and "LeftArrow" both find arrow keys,
// "d" finds D, and "Enter" finds the same key as "Return". The keypad's Enter also reads as
// Return, so two scancodes share one key.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMapTest,
                         ::testing::Values(KeyCase{SDL_SCANCODE_W, "W", KeyCode::W},
                                           KeyCase{SDL_SCANCODE_D, "d", KeyCode::D},
                                           KeyCase{SDL_SCANCODE_UP, "Up", KeyCode::UpArrow},
                                           KeyCase{SDL_SCANCODE_LEFT, "LeftArrow", KeyCode::LeftArrow},
                                           KeyCase{SDL_SCANCODE_ESCAPE, "Escape", KeyCode::Escape},
                                           KeyCase{SDL_SCANCODE_RETURN, "Enter", KeyCode::Return},
                                           KeyCase{SDL_SCANCODE_KP_ENTER, "Return", KeyCode::Return},
                                           KeyCase{SDL_SCANCODE_SPACE, "Space", KeyCode::Space},
                                           KeyCase{SDL_SCANCODE_F11, "F11", KeyCode::F11},
                                           KeyCase{SDL_SCANCODE_0, "0", KeyCode::Alpha0},
                                           KeyCase{SDL_SCANCODE_9, "Alpha9", KeyCode::Alpha9}));

TEST(KeyNames, UnknownNamesFindNoKeyAndReadUnpressed) {
  EXPECT_FALSE(KeyFromName("Hyper").has_value());
  EXPECT_FALSE(KeyFromName("").has_value());
  // An unknown name reads as a key that is not pressed, so callers get false and not an error.
  EXPECT_FALSE(Input::GetKey("Hyper"));
}

// Also proves the names unique: if two keys shared one, the lookup could lead back to only one of
// them and the other would fail.
TEST(KeyNames, EveryKeyNameLeadsBackToItsKey) {
  for (int k = static_cast<int>(KeyCode::A); k < static_cast<int>(KeyCode::Count); ++k) {
    auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
}

TEST_F(InputTest, EnterAndGamepadAConfirmEscapeAndStartPause) {
  Send(Key(SDL_SCANCODE_RETURN, true));
  Frame();
  EXPECT_TRUE(Input::GetActionDown(InputAction::Confirm));
  EXPECT_FALSE(Input::GetActionDown(InputAction::Pause));

  Send(PadButton(0, SDL_CONTROLLER_BUTTON_START, true));
  Frame();
  EXPECT_TRUE(Input::GetActionDown(InputAction::Pause));
  // Counts the pad's button too: no keyboard key went down in this frame.
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_TRUE(Input::GetAction(InputAction::Confirm));  // Return still held

  // A phone's back key is the keyboard's Escape.
  Send(Key(SDL_SCANCODE_AC_BACK, true));
  Frame();
  // Start was never released, yet Pause goes down again. The action's edge follows the press of
  // one of its inputs, unlike a button shared by two pads, where a second press gives no edge.
  EXPECT_TRUE(Input::GetActionDown(InputAction::Pause));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// If events were taken in only when something reads the input, the press would slip into the
// second frame and GetKeyDown would be true there. Each Frame has to apply its own events, read or
// not.
TEST_F(InputTest, FramesNobodyReadsStillTakeTheirEvents) {
  Send(Key(SDL_SCANCODE_W, true));
  Frame();  // nothing reads the input in this frame
  Send(Key(SDL_SCANCODE_W, false));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

}  // namespace
}  // namespace engine::testing
