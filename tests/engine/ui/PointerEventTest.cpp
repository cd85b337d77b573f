/*
 * Drives pointers through the UI event system and checks what buttons, toggles, sliders and scroll
 * views make of them. Pointers puts one button in the middle of a canvas and counts its clicks,
 * while Scrolling puts a clickable item at the top of a scroll view. Tests mostly aim in canvas
 * units through ScreenOf, then call Tap, Down, Move and Up, which take effect at once, or inject
 * input that waits for the next Application::Frame. Frames also carry time for press durations,
 * inertia and spring-back; the expected numbers rest on 1/30 second a frame and a canvas of 1080
 * by 1920 units.
 */
#include <cctype>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::ui::testing {
namespace {

// Counts what reaches it.
class Recorder : public UiBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
  ENGINE_COMPONENT(Recorder)
 public:
  // One word per event in order of arrival, so comparing the whole vector catches a missing,
  // repeated or misplaced event.
  std::vector<std::string> log;
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
};

// The tests here share one 300 x 120 button in the middle of the canvas. It covers x 390 to 690
// and y 900 to 1020 in canvas units, so points such as {5, 5} and {10, 10} are well clear of it.
class Pointers : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 120});
    // The button is hit through this image: with raycastTarget off, as one of the silenced cases
    // has it, taps no longer reach the button.
    rt->gameObject()->AddComponent<Image>();
    button = rt->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  // A full-screen transparent image on a canvas in front.
  Image* Blocker(int sortingOrder = 10) {
    // The order decides whether the blocker wins: 10 puts it in front of the button's canvas, -5
    // behind it.
    Canvas* front = MakeCanvas(sortingOrder, "Front");
    RectTransform* rt = MakeRect(front, "Blocker", {0, 0}, {1, 1}, {0, 0});
    auto* img = rt->gameObject()->AddComponent<Image>();
    // Zero alpha does not stop a graphic from taking hits; only raycastTarget or a group's
    // blocksRaycasts does that in these tests.
    img->color = Color::clear();
    return img;
  }
  Vector2 center() const { return ScreenOf(canvas, {540, 960}); }
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(Pointers, DownAndUpOnAButtonClickOnce) {
  Tap(center());
  // The click has already been delivered by Tap. The extra frame shows that it is not delivered
  // again and that no pointer is left down.
  Application::Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(UiEventSystem::Get()->pointerDownCount(), 0);
}

TEST_F(Pointers, AtHalfResolutionTheButtonIsWhereItIsDrawn) {
  // One pixel is now two canvas units, so the button covers x 195 to 345 in pixels. The first tap
  // at 270 hits it and the second at 430 misses; if pixels were taken for canvas units, the first
  // would miss too.
  Screen::SetDeviceSize(540, 960);
  Tap({270, 480});
  Tap({270 + 160, 480});  // 320 canvas units from the centre: beside the 300-wide button
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, ReleasingElsewhereIsNoClick) {
  Down(center());
  EXPECT_TRUE(button->isPressed());
  // The release lands on empty canvas. It must still clear the pressed state, because the button
  // that took the press has to hear of the release wherever it happens.
  Up({10, 10});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPressed());
}

TEST_F(Pointers, FullScreenBlockerInFrontSwallowsTheTap) {
  Image* blocker = Blocker();
  Tap(center());
  EXPECT_EQ(clicks, 0);

  // The count is still 0 here, so the 1 expected below comes from the second tap alone. The flag
  // works from the very next tap, with no frame between.
  blocker->raycastTarget = false;
  Tap(center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, BlockerBehindDoesNotMatter) {
  Blocker(-5);
  Tap(center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, LaterSiblingsAreInFront) {
  // The cover is made after the button under the same parent, which makes it the later sibling and
  // so the one in front.
  RectTransform* cover = MakeRect(canvas, "Cover", {0, 0}, {1, 1}, {0, 0});
  cover->gameObject()->AddComponent<Image>();
  Tap(center());
  EXPECT_EQ(clicks, 0);
  cover->transform()->SetAsFirstSibling();
  Tap(center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, GroupThatDoesNotBlockRaycastsLetsTapsThrough) {
  Image* blocker = Blocker();
  // The group sits on the front canvas's object, the blocker's parent, so this also checks that a
  // group's setting reaches the graphics below it.
  auto* group = blocker->transform()->parent()->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  Tap(center());
  EXPECT_EQ(clicks, 1);
}

// One way to stop a button from taking clicks. The lambdas capture nothing, which lets them
// convert to the plain function pointer.
struct Silenced {
  const char* how;
  void (*apply)(Button*);
};

class SilencedButtons : public Pointers, public ::testing::WithParamInterface<Silenced> {};

// The change is made just before the tap with no frame between, so each way has to work
// immediately.
TEST_P(SilencedButtons, TakeNoClick) {
  GetParam().apply(button);
  Tap(center());
  EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SilencedButtons,
    ::testing::Values(Silenced{"not interactable", [](Button* b) { b->set_interactable(false); }},
                      Silenced{"group not interactable",
                               [](Button* b) { b->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
                      Silenced{"object inactive", [](Button* b) { b->gameObject()->SetActive(false); }},
                      Silenced{"canvas disabled",
                               [](Button* b) {
                                 b->transform()->parent()->gameObject()->GetComponent<Canvas>()->set_enabled(false);
                               }},
                      Silenced{"image not a raycast target",
                               [](Button* b) { b->gameObject()->GetComponent<Image>()->raycastTarget = false; }}),
    [](const auto& p) {
      // GoogleTest allows only letters, digits and underscores in a parameter name, so "group not
      // interactable" becomes "group_not_interactable". The names must also stay unique within the
      // suite.
      std::string s = p.param.how;
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST_F(Pointers, EventsBubbleToTheNearestHandlerAboveTheHit) {
  // A label inside the button takes the hit; the button handles it.
  RectTransform* label = MakeRect(button, "Label", {0, 0}, {1, 1}, {0, 0});
  label->gameObject()->AddComponent<Image>();
  Tap(center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, HandlersSeeDownUpClickAndEnterExitInOrder) {
  auto* rec = button->gameObject()->AddComponent<Recorder>();
  Tap(center());
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(Pointers, PressTimingIsAvailableWhileHeld) {
  // Pointer 3 is used so that a query for another id, 1, can be told apart. Fifteen frames of 1/30
  // second make the half second expected from both the event system and the button's own start
  // time.
  Down(center(), 3);
  for (int i = 0; i < 15; ++i) Application::Frame();
  EXPECT_TRUE(UiEventSystem::Get()->IsPointerDown(3));
  EXPECT_FALSE(UiEventSystem::Get()->IsPointerDown(1));
  EXPECT_NEAR(UiEventSystem::Get()->PressDuration(3), 0.5f, 1e-4f);
  EXPECT_NEAR(Time::unscaledTime() - button->pressStartTime(), 0.5, 1e-4);
  Up(center(), 3);
  // Exactly zero is expected, since a released pointer has no duration rather than its last one.
  EXPECT_EQ(UiEventSystem::Get()->PressDuration(3), 0.0f);
}

TEST_F(Pointers, TwoFingersAreTrackedApart) {
  // The second finger presses and lifts on empty canvas while the first holds the button. Its
  // release must neither click the button nor end the first finger's press.
  Down(center(), 1);
  Down({5, 5}, 2);
  EXPECT_EQ(UiEventSystem::Get()->pointerDownCount(), 2);
  Up({5, 5}, 2);
  EXPECT_EQ(clicks, 0);
  Up(center(), 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, TheMouseHoversAndStaysEnteredAfterAClick) {
  auto* rec = button->gameObject()->AddComponent<Recorder>();
  const int mouse = UiEventSystem::kMousePointerId;
  // The mouse starts off the button, so the single "enter" comes from the move onto it. A touch
  // gets "exit" once it lifts, but the mouse is still over the button after its click and leaves
  // only when moved away.
  Move({5, 5}, mouse);
  Move(center(), mouse);
  EXPECT_EQ(rec->log, std::vector<std::string>{"enter"});
  Tap(center(), mouse);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "up", "click"}));
  Move({5, 5}, mouse);
  EXPECT_EQ(rec->log.back(), "exit");
}

TEST_F(Pointers, TapsFromTheInputModuleArriveEachFrame) {
  Input::InjectPointer(1, PointerPhase::Down, center());
  Application::Frame();
  EXPECT_TRUE(button->isPressed());
  Input::InjectPointer(1, PointerPhase::Up, center());
  Application::Frame();
  EXPECT_EQ(clicks, 1);
  // A further frame with no new input must not replay the release, so the count stays at 1.
  Application::Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, ToggleGroupKeepsOneOn) {
  auto* groupGo = MakeRect(canvas, "Tabs", {0, 0}, {1, 1}, {0, 0})->gameObject();
  auto* group = groupGo->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    RectTransform* rt =
        MakeRect(groupGo->GetComponent<RectTransform>(), "T", {0, 0}, {0, 0}, {100, 100}, {100 + 200.0f * i, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* t = rt->gameObject()->AddComponent<Toggle>();
    // Only the first toggle starts on, so turning on the third must switch the first off through
    // the group.
    t->isOn = i == 0;
    t->group = group;
    toggles.push_back(t);
  }
  Application::Frame();
  std::vector<bool> changes;
  // The listener is added after the frame, so it records only what the taps cause. One true is
  // expected from the first tap.
  toggles[2]->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  Tap(ScreenOf(canvas, {500, 100}));
  EXPECT_FALSE(toggles[0]->isOn);
  EXPECT_TRUE(toggles[2]->isOn);
  EXPECT_EQ(changes, std::vector<bool>{true});
  Tap(ScreenOf(canvas, {500, 100}));  // the one that is on stays on
  EXPECT_TRUE(toggles[2]->isOn);
}

TEST_F(Pointers, SliderFollowsThePointer) {
  RectTransform* rt = MakeRect(canvas, "Slider", {0, 0}, {0, 0}, {400, 40}, {200, 20});  // canvas x 0..400
  rt->gameObject()->AddComponent<Image>();
  auto* slider = rt->gameObject()->AddComponent<Slider>();
  RectTransform* fill = MakeRect(rt, "Fill", {0, 0}, {1, 1}, {0, 0});
  slider->fillRect = fill;
  // Starts at a value other than the expected 1, so a listener that is never called fails the
  // test.
  float heard = -1;
  slider->onValueChanged.AddListener([&](float v) { heard = v; });
  // The press alone sets the value: 100 of 400 units gives 0.25.
  Down(ScreenOf(canvas, {100, 20}));
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Move(ScreenOf(canvas, {300, 20}));
  // The pointer is now far outside the slider but still held, so the slider keeps following it.
  // 900 / 400 would be 2.25, which is clamped to 1.
  Move(ScreenOf(canvas, {900, 20}));
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_FLOAT_EQ(heard, 1.0f);
  Up(ScreenOf(canvas, {900, 20}));
  slider->set_value(0.5f);
  // The fill is stretched over the 400-unit slider, so at 0.5 it covers 200 units, and setting the
  // value from code moves it without waiting for a frame.
  EXPECT_NEAR(fill->canvasBounds().width, 200, 1e-3f);
}

// The item is the top 100 units of the list, so at rest it covers canvas y 500 to 600. Scrolling
// down the list raises content's anchoredPosition.y from 0 to at most 2000 - 600 = 1400.
class Scrolling : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // A 600-unit-tall view over a 2000-unit-tall list, tops aligned.
    RectTransform* view = MakeRect(canvas, "View", {0, 0}, {0, 0}, {500, 600}, {0, 0}, {0, 0});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0, 2000}, {0, 0}, {0, 1});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollMovement::Clamped;
    RectTransform* item = MakeRect(content, "Item", {0, 1}, {1, 1}, {0, 100}, {0, -50});
    item->gameObject()->AddComponent<Image>();
    itemButton = item->gameObject()->AddComponent<Button>();
    itemButton->onClick.AddListener([this] { ++clicks; });
    Application::Frame();
  }
  // Drags up by `units` canvas units over `frames` frames, then lets go.
  void Fling(float units, int frames) {
    // This point is the middle of the item, so the press first lands on its button and the scroll
    // view has to take the drag over from it.
    Vector2 at{250, 550};
    Down(ScreenOf(canvas, at));
    for (int i = 1; i <= frames; ++i) {
      // Each step is measured from the start rather than added to the last, so the final move
      // lands on the full distance: Fling(240, 4) visits y 610, 670, 730 and 790.
      Move(ScreenOf(canvas, {at.x, at.y + units * i / frames}));
      Application::Frame();
    }
    // The release is at the last move's point, so it adds no distance of its own.
    Up(ScreenOf(canvas, {at.x, at.y + units}));
  }
  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* itemButton = nullptr;
  int clicks = 0;
};

TEST_F(Scrolling, DragMovesContentAndCancelsTheItemsClick) {
  Fling(300, 3);
  EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(itemButton->isPressed());
}

TEST_F(Scrolling, ATapOnAnItemStillClicks) {
  Tap(ScreenOf(canvas, {250, 550}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, InertiaCarriesOnAndDecays) {
  Fling(240, 4);  // 60 units a frame = 1800 units/s
  float released = content->anchoredPosition.y;
  float speed0 = scroll->velocity().y;
  // The bound is loose, well under the finger's 1800 units/s, so it does not depend on exactly how
  // the velocity is measured.
  EXPECT_GT(speed0, 500);
  Application::Frame();
  float afterOne = content->anchoredPosition.y;
  EXPECT_GT(afterOne, released);
  for (int i = 0; i < 30; ++i) Application::Frame();  // a second: about decelerationRate of the speed is left
  EXPECT_LT(scroll->velocity().y, speed0 * 0.2f);
  EXPECT_GT(scroll->velocity().y, speed0 * 0.05f);
  for (int i = 0; i < 200; ++i) Application::Frame();
  // The speed must reach exactly zero instead of shrinking for ever, and the frame after it must
  // leave the content where it was.
  EXPECT_EQ(scroll->velocity().y, 0.0f);
  float rest = content->anchoredPosition.y;
  Application::Frame();
  EXPECT_EQ(content->anchoredPosition.y, rest);
}

TEST_F(Scrolling, ClampedContentStopsAtTheEnds) {
  // Each of the two moves is 2500 units, more than the whole 1400 of travel, so both the drag and
  // any inertia after it run into the end.
  Fling(5000, 2);
  for (int i = 0; i < 60; ++i) Application::Frame();
  EXPECT_NEAR(content->anchoredPosition.y, 2000 - 600, 1e-2f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-4f);  // the bottom end shows
  scroll->set_verticalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-2f);
}

TEST_F(Scrolling, ElasticContentSpringsBack) {
  scroll->movementType = ScrollMovement::Elastic;
  Fling(-300, 3);  // pull down past the top
  EXPECT_LT(content->anchoredPosition.y, 0);
  EXPECT_GT(content->anchoredPosition.y, -300);  // rubber band gives less than the finger moved
  for (int i = 0; i < 30; ++i) Application::Frame();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(UiTest, WidgetsBuiltFromDocumentsFindTheirParts) {
  std::vector<std::string> errors;
  // "#Content" and "#Mark" name objects declared further down in the document. The tap and drag
  // below work only if those references were resolved to the children.
  auto t = Template::Parse(R"({"name": "Dialog", "components": [{"type": "Canvas", "sortingOrder": 5}],
    "children": [
      {"name": "View", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": "#Content", "horizontal": false, "movementType": 0, "inertia": false}],
       "children": [{"name": "Content", "components": [
         {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 4000]}]}]},
      {"name": "Check", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100],
         "anchoredPosition": [50, 50]},
        {"type": "Image"}, {"type": "Toggle", "isOn": false, "graphic": "#Mark"}],
       "children": [{"name": "Mark", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})",
                           "Prefabs/UI/Dialog/Test.json", &errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors[0]);
  GameObject* root = t->Instantiate(nullptr, &errors);
  ASSERT_TRUE(root) << (errors.empty() ? "" : errors[0]);
  Application::Frame();
  auto* mark = root->transform()->FindDeep("Mark")->gameObject()->GetComponent<Image>();
  EXPECT_FALSE(mark->enabled());  // the toggle is off

  Canvas* canvas = root->GetComponent<Canvas>();
  // The toggle is 100 units square around {50, 50}. It comes after the full-screen View among its
  // siblings, so it takes the hit there.
  Tap(ScreenOf(canvas, {50, 50}));
  EXPECT_TRUE(root->transform()->Find("Check")->gameObject()->GetComponent<Toggle>()->isOn);
  EXPECT_TRUE(mark->enabled());

  auto* content = root->transform()->Find("View/Content")->gameObject()->GetComponent<RectTransform>();
  // The drag starts on the View, clear of the toggle, and covers 1100 - 900 = 200 units. Inertia
  // is off, so the content stays exactly there after release.
  Down(ScreenOf(canvas, {540, 900}));
  Move(ScreenOf(canvas, {540, 1000}));
  Move(ScreenOf(canvas, {540, 1100}));
  Up(ScreenOf(canvas, {540, 1100}));
  EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f);
}

TEST_F(Scrolling, MaskedOutPartsTakeNoTaps) {
  // The item lies above the view once scrolled by 200.
  content->anchoredPosition.y = 200;
  // The scroll moves the item from y 500 to 600 up to y 700 to 800, while the view ends at 600.
  // Without the mask's clipping of hits, this tap would click it.
  Tap(ScreenOf(canvas, {250, 750}));  // where the item is, outside the view
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine::ui::testing
