/*
 * Checks how TextPopAnim reveals a label's text over time by recording what the label shows after
 * each simulated frame. A helper builds the object inactive, sets the text and timings, activates
 * it, then steps the application and collects one string per frame for the tests to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/ui/kit/TextPopAnim.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

class TextPopAnimTest : public testing::GameUiTest {
 protected:
  // The text shown after each of `frames` frames.
  std::vector<std::string> Reveal(const std::string& text, int delayFrame, int intervalFrame, int frames) {
    engine::GameObject* go = engine::World::Get().CreateGameObject("Text");
    go->SetActive(false);  // settings first, then the coming to life
    auto* label = go->AddComponent<engine::ui::Text>();
    label->text = text;
    auto* pop = go->AddComponent<TextPopAnim>();
    pop->_delayFrame = delayFrame;
    pop->_intervalFrame = intervalFrame;
    go->SetActive(true);
    // Activation alone blanks the label, before any frame has run; the whole string must still be
    // available from FullText().
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(pop->FullText(), text);
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      engine::Application::Frame();
      shown.push_back(label->text);
    }
    return shown;
  }
};

TEST_F(TextPopAnimTest, AnIntervalOfTwoFramesAddsACharacterOnlyAfterMoreThanTwoFrames) {
  const auto shown = Reveal("abc", 0, 2, 10);
  // With interval 2 each character takes three frames: "a" comes on frame 3, "ab" on 6, "abc" on
  // 9, and frame 10 shows the finished text staying put.
  const std::vector<std::string> expected = {"", "", "a", "a", "a", "ab", "ab", "ab", "abc", "abc"};
  EXPECT_EQ(shown, expected);
}

TEST_F(TextPopAnimTest, TheDelayComesFirstAndJapaneseAppearsWholeCharactersAtATime) {
  const auto shown = Reveal("ぽむら", 3, 0, 8);
  const std::vector<std::string> expected = {"", "", "", "ぽ", "ぽむ", "ぽむら", "ぽむら", "ぽむら"};
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace pomra
