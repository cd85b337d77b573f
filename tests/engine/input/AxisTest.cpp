/*
 * Checks how held keys and the virtual stick combine into the Horizontal and Vertical axes. Each
 * test queues input with Send or InjectVirtualStick, calls Frame to have it processed, and then
 * reads the result from Input. Keys and stick add up, but no axis goes beyond 1.
 */
#include "InputFixture.h"

namespace engine::testing {
namespace {

struct AxisCase {
  std::vector<SDL_Scancode> held;
  float horizontal, vertical;
};

// InputTest is a plain fixture, so the parameter support has to come in as a second base.
class KeyboardAxisTest : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(KeyboardAxisTest, HeldKeysGiveAxes) {
  for (auto sc : GetParam().held) Send(Key(sc, true));
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), GetParam().horizontal);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), GetParam().vertical);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardAxisTest,
                         ::testing::Values(AxisCase{{}, 0, 0}, AxisCase{{SDL_SCANCODE_W}, 0, 1},
                                           AxisCase{{SDL_SCANCODE_S}, 0, -1}, AxisCase{{SDL_SCANCODE_A}, -1, 0},
                                           AxisCase{{SDL_SCANCODE_RIGHT}, 1, 0},
                                           AxisCase{{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, -1, 1},
                                           // Opposite keys cancel; a key and its arrow do not add up past 1.
                                           AxisCase{{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},
                                           AxisCase{{SDL_SCANCODE_W, SDL_SCANCODE_UP}, 0, 1}));

TEST_F(InputTest, KeyboardDiagonalIsNoFasterThanStraight) {
  Send(Key(SDL_SCANCODE_W, true));
  Send(Key(SDL_SCANCODE_D, true));
  Frame();
  // W and D together give (1, 1), about 1.41 long, which must be scaled back to 1.
  EXPECT_NEAR(Input::moveAxis().magnitude(), 1.0f, 1e-6f);
}

TEST_F(InputTest, VirtualStickFoldsIntoTheAxesAndClampsToOne) {
  Input::InjectVirtualStick({0.3f, -0.4f});
  Frame();
  EXPECT_EQ(Input::virtualStick(), Vector2(0.3f, -0.4f));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.4f);

  Send(Key(SDL_SCANCODE_D, true));
  // Length 5 is scaled to 1, giving (0.6, 0.8). D adds 1 to the 0.6, and 1.6 is clamped.
  Input::InjectVirtualStick({3.0f, 4.0f});
  Frame();
  EXPECT_NEAR(Input::virtualStick().magnitude(), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // key + stick, clamped
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.8f);
}

TEST_F(InputTest, UnknownAxisReadsZero) {
  // The stick is deflected so that a zero below cannot come merely from idle input.
  Input::InjectVirtualStick({1, 0});
  Frame();
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
}

}  // namespace
}  // namespace engine::testing
