/*
 * Steers on-screen joysticks with simulated touches, a keyboard direction and the input module's
 * virtual stick, and reads back the resulting direction. Each test first calls Make, which builds
 * the touch area, base and knob and runs one frame; touches are then given in canvas units and
 * turned into screen points by At. The base is 300 units wide, so 150 units of finger travel is a
 * full deflection.
 */
#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

namespace engine::ui::testing {
namespace {

class JoystickTest : public UiTest {
 protected:
  // The area spans 1080 x 960 canvas units, which puts the resting base at (540, 480). The frame
  // at the end comes before any check, so a floating base is already hidden when the test goes on.
  template <class T = Joystick>
  T* Make() {
    canvas = MakeCanvas();
    // The lower half of the screen is the touch area.
    RectTransform* area = MakeRect(canvas, "Area", {0, 0}, {1, 0.5f}, {0, 0});
    area->gameObject()->AddComponent<Image>()->color = Color::clear();
    auto* stick = area->gameObject()->AddComponent<T>();
    background = MakeRect(area, "Base", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    knob = MakeRect(background, "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    stick->background = background;
    stick->handle = knob;
    Application::Frame();
    return stick;
  }
  Vector2 At(Vector2 canvasPos) const { return ScreenOf(canvas, canvasPos); }
  Canvas* canvas = nullptr;
  RectTransform* background = nullptr;
  RectTransform* knob = nullptr;
};

TEST_F(JoystickTest, FloatingBaseAppearsUnderTheFingerAndTheDirectionClamps) {
  Joystick* stick = Make();
  EXPECT_FALSE(background->gameObject()->activeSelf());
  Down(At({300, 400}));
  EXPECT_TRUE(background->gameObject()->activeSelf());
  EXPECT_NEAR(background->canvasBounds().center().x, 300, 1e-3f);
  EXPECT_NEAR(background->canvasBounds().center().y, 400, 1e-3f);
  EXPECT_NEAR(stick->Direction().magnitude(), 0, 1e-5f);

  Move(At({300 + 75, 400}));  // half the base's radius
  EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-4f);
  EXPECT_NEAR(stick->Direction().y, 0.0f, 1e-4f);
  // The knob's position is relative to the base's centre, so it shows the finger's offset in
  // canvas units.
  EXPECT_NEAR(knob->anchoredPosition.x, 75, 1e-3f);

  Move(At({300 + 600, 400 + 600}));  // far outside
  // The offset (600, 600) is cut to length 1 with its angle kept, so both components come to about
  // 0.707.
  EXPECT_NEAR(stick->Direction().magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(stick->Direction().x, stick->Direction().y, 1e-5f);

  Up(At({300 + 600, 400 + 600}));
  EXPECT_EQ(stick->Direction(), Vector2{});
  EXPECT_EQ(knob->anchoredPosition, Vector2{});
  EXPECT_FALSE(background->gameObject()->activeSelf());
}

TEST_F(JoystickTest, FixedBaseStaysWhereItIs) {
  FixedJoystick* stick = Make<FixedJoystick>();
  EXPECT_TRUE(background->gameObject()->activeSelf());
  // 150 units left of the centre at 540 is one full radius. The base must not move to the finger,
  // or the direction would be zero.
  Down(At({540 - 150, 480}));  // left edge of the base at the centre of the area
  EXPECT_NEAR(background->canvasBounds().center().x, 540, 1e-3f);
  EXPECT_NEAR(stick->Direction().x, -1.0f, 1e-4f);
  Up(At({540 - 150, 480}));
  EXPECT_EQ(stick->Direction(), Vector2{});
}

TEST_F(JoystickTest, KeyboardSteersWhileNoFingerDoes) {
  Joystick* stick = Make();
  stick->SetKeyboardDirection({1, 1});
  EXPECT_NEAR(stick->Direction().magnitude(), 1.0f, 1e-5f);
  Down(At({300, 400}));
  Move(At({300, 400 - 150}));
  EXPECT_NEAR(stick->Direction().y, -1.0f, 1e-4f);  // the finger wins
  Up(At({300, 250}));
  // The keyboard direction is kept while the finger steers and counts again after release, with
  // (1, 1) shortened to length 1.
  EXPECT_NEAR(stick->Direction().x, std::sqrt(0.5f), 1e-4f);
  stick->SetKeyboardDirection({});
  EXPECT_EQ(stick->Direction(), Vector2{});
}

TEST_F(JoystickTest, ScriptedStickOfTheInputModuleSteersIt) {
  Joystick* stick = Make();
  // Injected before the frame, so that the frame can pick it up.
  Input::InjectVirtualStick({0, 1});
  Application::Frame();
  EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-5f);
  // Takes effect at once, with no further frame.
  stick->readInputModule = false;
  EXPECT_EQ(stick->Direction(), Vector2{});
}

TEST_F(JoystickTest, DeadZoneReadsAsZero) {
  Joystick* stick = Make();
  stick->deadZone = 0.2f;
  Down(At({300, 400}));
  Move(At({300 + 15, 400}));  // 0.1 of the radius
  EXPECT_EQ(stick->Direction(), Vector2{});
  Move(At({300 + 45, 400}));
  // 45 / 150 = 0.3 comes through unchanged: past the dead zone the value is not stretched to start
  // from zero.
  EXPECT_NEAR(stick->Direction().x, 0.3f, 1e-4f);
}

TEST_F(JoystickTest, DisablingReleases) {
  Joystick* stick = Make();
  Down(At({300, 400}));
  Move(At({400, 400}));
  // The finger is still down here and no release is sent.
  stick->set_enabled(false);
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->Direction(), Vector2{});
}

}  // namespace
}  // namespace engine::ui::testing
