/*
 * Checks the settings screen of the Home scene against the saved user data, and the grouping of
 * gold amounts. One test writes save values before Home loads and expects the toggles to show
 * them; another flips the toggles and reads the save data and the music volume back. The credits
 * are opened from the same screen. The money test needs neither scene nor fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/GameDefine.h"
#include "game/ui/home/Credit.h"
#include "game/ui/home/SettingsUI.h"
#include "game/ui/kit/Money.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

class SettingsTest : public testing::GameUiTest {
 protected:
  SaveUserData& User() { return SaveDataManager::Data().User; }
  // Runs one frame after loading, so that the scene has come up before a test reads it. The
  // EXPECTs do not stop the test, so callers must check the result for null themselves.
  SettingsUI* ShowHome() {
    EXPECT_TRUE(engine::Scenes::LoadNow("Home"));
    engine::Application::Frame();
    auto* settings = engine::World::Get().FindObjectOfType<SettingsUI>(true);
    EXPECT_NE(settings, nullptr);
    return settings;
  }
};

TEST_F(SettingsTest, SwitchesShowTheSavedValuesWithoutActingOnThem) {
  User().Bgm = false;
  User().Story = true;
  User().HighQuality = false;
  SettingsUI* settings = ShowHome();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->_toggleBGM->isOn);
  EXPECT_TRUE(settings->_toggleStory->isOn);
  EXPECT_FALSE(settings->_toggleQuality->isOn);
  EXPECT_FALSE(User().Bgm);
  EXPECT_EQ(settings->_version->get_text(), SettingsUI::VersionText(GameDefine::APP_VERSION));
  EXPECT_EQ(SettingsUI::VersionText("1.2.0"), "ver. 1.2.0");
  EXPECT_FALSE(settings->_buttonDataClear->gameObject()->activeSelf());
}

TEST_F(SettingsTest, EachSwitchWritesItsSetting) {
  SettingsUI* settings = ShowHome();
  ASSERT_NE(settings, nullptr);
  settings->_toggleBGM->set_isOn(false);
  EXPECT_FALSE(User().Bgm);
  engine::Application::Frame();
  EXPECT_FLOAT_EQ(AudioManager::Instance()->Audio()->MusicVolume(), 0.0f);  // silenced within a frame
  settings->_toggleBGM->set_isOn(true);
  engine::Application::Frame();
  EXPECT_GT(AudioManager::Instance()->Audio()->MusicVolume(), 0.0f);
  // The saved value is not known here, so the toggle is set to its opposite; that makes a real
  // change whichever way it stood.
  settings->_toggleStory->set_isOn(!User().Story);
  EXPECT_EQ(User().Story, settings->_toggleStory->isOn);
  settings->_toggleQuality->set_isOn(!User().HighQuality);
  EXPECT_EQ(User().HighQuality, settings->_toggleQuality->isOn);
}

TEST_F(SettingsTest, TheCreditsShowTheShippedTextAndClose) {
  SettingsUI* settings = ShowHome();
  ASSERT_NE(settings, nullptr);
  settings->gameObject()->SetActive(true);  // its tab is shown
  ASSERT_TRUE(settings->_buttonCredit->Click({}));
  auto* credit = engine::World::Get().FindObjectOfType<Credit>();
  ASSERT_NE(credit, nullptr);
  EXPECT_NE(credit->_text->get_text().find("IPA"), std::string::npos);
  // Closing may take until the next frame, so the search for a live Credit waits for one.
  credit->Close();
  engine::Application::Frame();
  EXPECT_EQ(engine::World::Get().FindObjectOfType<Credit>(), nullptr);
}

// The cases sit where the grouping changes: 999 is the last amount without a comma, 1000 the first
// with one, and a minus sign is not counted as a digit.
TEST(MoneyTest, GoldIsGroupedInThousands) {
  EXPECT_EQ(Money::FormatGold(0), "0");
  EXPECT_EQ(Money::FormatGold(999), "999");
  EXPECT_EQ(Money::FormatGold(1000), "1,000");
  EXPECT_EQ(Money::FormatGold(1234567), "1,234,567");
  EXPECT_EQ(Money::FormatGold(-1234), "-1,234");
}

}  // namespace
}  // namespace pomra
