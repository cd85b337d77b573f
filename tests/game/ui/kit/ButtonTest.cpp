/*
 * Drives a button through clicks, holds and state changes, and checks its callbacks, sounds and
 * colours. The fixture builds a button with its own graphic, an icon child and a label child, and
 * counts clicks through the callback. Tests call Click, Press and Release directly and let time
 * pass with RunSeconds. The sound checks look at the audio players, while the click guards read
 * the lock and fade state shared by the whole UI.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/ui/kit/ButtonCommon.h"
#include "game/ui/kit/CommonUI.h"
#include "game/ui/kit/UILock.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

using SeType = SoundDefine::SeType;

class ButtonTest : public testing::GameUiTest {
 protected:
  // The own graphic is set as targetGraphic because pressing must leave that one alone. The icon
  // gets a different value in each channel and a half alpha, so a mixed-up channel or a lost alpha
  // shows up. One frame runs at the end, before the test body starts.
  void SetUp() override {
    GameUiTest::SetUp();
    engine::GameObject* go = engine::World::Get().CreateGameObject("Button");
    _own = go->AddComponent<engine::ui::RawImage>();
    _button = go->AddComponent<ButtonCommon>();
    _button->targetGraphic = _own;
    engine::GameObject* icon = engine::World::Get().CreateGameObject("Icon", go->transform());
    _icon = icon->AddComponent<engine::ui::RawImage>();
    _icon->color = engine::Color{0.8f, 0.6f, 0.4f, 0.5f};
    engine::GameObject* label = engine::World::Get().CreateGameObject("Label", go->transform());
    _label = label->AddComponent<engine::ui::Text>();
    _button->_text = _label;
    _button->SetClickCallback([this] { ++_clicks; });
    engine::Application::Frame();
  }
  // Whether the player kept for a common effect is sounding.
  bool Playing(SeType type) {
    // Finds the player whose entry holds this effect's data and asks whether its channel sounds.
    // An effect without an entry counts as silent.
    AudioManager* m = AudioManager::Instance();
    for (const auto& info : m->SeInfos())
      if (info.seData == SoundDefine::GetSeData(type)) return m->Audio()->IsPlaying(info.channel);
    return false;
  }
  ButtonCommon* _button = nullptr;
  engine::ui::RawImage* _own = nullptr;
  engine::ui::RawImage* _icon = nullptr;
  engine::ui::Text* _label = nullptr;
  int _clicks = 0;
};

// The flag starts out true and is overwritten inside the callback, so the test also fails if the
// callback never runs. The sound must still be silent at that moment and be playing once Click has
// returned.
TEST_F(ButtonTest, AClickRunsTheCallbackThenItsSound) {
  bool soundBeforeCallback = true;
  _button->SetClickCallback([&] { soundBeforeCallback = Playing(SeType::Button2); });
  EXPECT_TRUE(_button->Click({}));
  EXPECT_FALSE(soundBeforeCallback);
  EXPECT_TRUE(Playing(SeType::Button2));
}

TEST_F(ButtonTest, TheClickSoundIsTheButtonsOwn) {
  _button->_clickSe = SeType::Button1;
  _button->Click({});
  EXPECT_TRUE(Playing(SeType::Button1));
  EXPECT_FALSE(AudioManager::Instance()->Audio()->IsPlaying(58));  // Button2's player
}

// Click returns false when there is nothing to call, and the sound is tied to an accepted click.
TEST_F(ButtonTest, NoCallbackNoSound) {
  _button->SetClickCallback(nullptr);
  EXPECT_FALSE(_button->Click({}));
  EXPECT_FALSE(Playing(SeType::Button2));
}

// The lock is released before the fade starts, so the second refusal comes from the fade and not
// from a leftover lock. Running 0.4 s outlasts the 0.3 s fade, after which the same click is
// accepted.
TEST_F(ButtonTest, AClickWhileLockedOrDuringAFadeDoesNothing) {
  UILock::Lock();
  EXPECT_FALSE(_button->Click({}));
  UILock::UnLock();
  CommonUI::Instance()->PlayFade(true, nullptr, 0.3f, LoadingType::Fade);
  EXPECT_FALSE(_button->Click({}));
  EXPECT_EQ(_clicks, 0);
  EXPECT_FALSE(Playing(SeType::Button2));
  RunSeconds(0.4);
  EXPECT_TRUE(_button->Click({}));
  EXPECT_EQ(_clicks, 1);
}

// With no touch or a single one, the pointer id doesn't matter. From two touches on, a click
// counts only for the first finger's id, and only if the source's last field is true: id 2 of 2 is
// refused, and so is the first finger's id with false.
TEST_F(ButtonTest, WithSeveralFingersDownOnlyTheFirstFingerClicks) {
  using Source = ButtonCommon::ClickSource;
  struct Case {
    Source source;
    bool accepted;
  };
  const Case cases[] = {
      {{0, 0, false}, true},                               // the mouse
      {{2, 1, true}, true},                                // one finger, whichever
      {{ButtonCommon::FIRST_FINGER_ID, 2, true}, true},    // first finger of two
      {{2, 2, true}, false},                               // the second finger
      {{ButtonCommon::FIRST_FINGER_ID, 2, false}, false},  // id without such a touch
      {{0, 3, false}, false},                              // the mouse among fingers
  };
  for (const Case& c : cases) {
    // The count carries over from case to case, so only the difference tells whether this click
    // ran the callback.
    const int before = _clicks;
    EXPECT_EQ(_button->Click(c.source), c.accepted) << c.source.pointerId << " of " << c.source.touchCount;
    EXPECT_EQ(_clicks - before, c.accepted ? 1 : 0);
  }
}

// The arguments are the interactable state, a colour-only switch and whether all children are
// coloured. With colour-only off, the first argument really does change whether clicks are taken.
TEST_F(ButtonTest, ANotInteractableButtonIgnoresClicks) {
  _button->SetInteractableWithColor(false, false, false);
  EXPECT_FALSE(_button->Click({}));
  _button->SetInteractableWithColor(true, false, false);
  EXPECT_TRUE(_button->Click({}));
}

// The hold time adds up over frames: at 0.6 s nothing has started, and another 0.4 s completes the
// second. Release calls the end callback, sets the time back to zero and arms the long press
// again, without which a second hold would never start.
TEST_F(ButtonTest, HoldingOneSecondStartsTheLongTouchOnceAndReleaseEndsIt) {
  int starts = 0, ends = 0;
  _button->_onLongTouchStart = [&starts] { ++starts; };
  _button->_onLongTouchEnd = [&ends] { ++ends; };
  _button->Press();
  RunSeconds(0.6);
  EXPECT_EQ(starts, 0);
  RunSeconds(0.4);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 0);
  _button->Release();
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(_button->pressingSeconds, 0.0f);
  EXPECT_TRUE(_button->isEnabledLongPress);
  // Re-armed: the next long hold starts it again.
  _button->Press();
  RunSeconds(1.0);
  EXPECT_EQ(starts, 2);
}

// Deactivating a pressed button acts as a release: one end call, and isPressing is cleared.
// Destroying a pressed button must not call back, since the listener may be going away too, so the
// count stays at 1.
TEST_F(ButtonTest, SwitchedOffMidPressItIsLetGoButGoingAwayCallsNothing) {
  int ends = 0;
  _button->_onLongTouchEnd = [&ends] { ++ends; };
  _button->Press();
  _button->gameObject()->SetActive(false);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(_button->isPressing);
  _button->gameObject()->SetActive(true);
  _button->Press();
  engine::World::Get().Destroy(_button->gameObject());
  // Ends the frame before counting, so that a callback made during a deferred teardown would be
  // caught too.
  engine::World::Get().EndFrame();
  EXPECT_EQ(ends, 1);
}

// Release calls the end callback even if the long touch never started, so a listener must cope
// with an end that has no matching start. Release doesn't click by itself; the one click comes
// from the Click call.
TEST_F(ButtonTest, AShortTapOnlyEndsTheLongTouchAndClicks) {
  int starts = 0, ends = 0;
  _button->_onLongTouchStart = [&starts] { ++starts; };
  _button->_onLongTouchEnd = [&ends] { ++ends; };
  _button->Press();
  RunSeconds(0.2);
  _button->Release();
  _button->Click({});
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(_clicks, 1);
}

TEST_F(ButtonTest, PressingDarkensTheChildrenButNotItsOwnGraphic) {
  _button->_gradingWithChild = true;
  _own->color = engine::Color{0.9f, 0.9f, 0.9f, 1.0f};
  _button->Press();
  EXPECT_FLOAT_EQ(_icon->color.r, 0.4f);
  EXPECT_FLOAT_EQ(_icon->color.g, 0.3f);
  EXPECT_FLOAT_EQ(_icon->color.a, 1.0f);
  EXPECT_FLOAT_EQ(_label->color.r, 0.5f);
  EXPECT_FLOAT_EQ(_own->color.r, 0.9f);
  _button->Release();
  EXPECT_FLOAT_EQ(_icon->color.r, 0.8f);
  EXPECT_FLOAT_EQ(_icon->color.a, 0.5f);
  EXPECT_FLOAT_EQ(_label->color.r, 1.0f);
}

// The grey replaces the colour instead of scaling it, so the icon ends at 128/255, about 0.5, in
// the channels checked, and at full alpha whatever it had before.
TEST_F(ButtonTest, DisabledWithAllChildsGreysEveryActiveGraphicAndTheLabel) {
  engine::GameObject* hidden = engine::World::Get().CreateGameObject("Hidden", _button->transform());
  auto* hiddenImage = hidden->AddComponent<engine::ui::RawImage>();
  hidden->SetActive(false);
  const float grey = 128.0f / 255.0f;
  _button->SetInteractableWithColor(false, false, true);
  EXPECT_FALSE(_button->interactable);
  for (engine::ui::Graphic* g : {static_cast<engine::ui::Graphic*>(_own), static_cast<engine::ui::Graphic*>(_icon),
                                 static_cast<engine::ui::Graphic*>(_label)}) {
    EXPECT_FLOAT_EQ(g->color.r, grey);
    EXPECT_FLOAT_EQ(g->color.b, grey);
    EXPECT_FLOAT_EQ(g->color.a, 1.0f);
  }
  EXPECT_FLOAT_EQ(hiddenImage->color.r, 1.0f);  // inactive graphics keep their colour

  // With colour-only set, the true in the first argument picks the normal colour and leaves the
  // button disabled.
  _button->SetInteractableWithColor(true, true, false);  // colour only
  EXPECT_FALSE(_button->interactable);
  EXPECT_FLOAT_EQ(_own->color.r, 1.0f);
  EXPECT_FLOAT_EQ(_label->color.r, 1.0f);
  EXPECT_FLOAT_EQ(_icon->color.r, grey);  // not all children this time
}

}  // namespace
}  // namespace pomra
