/*
 * Checks the bars that float above the heroine and her enemies, and the numbers that pop up at
 * them. A bar follows its holder's position and hit points from frame to frame, so the tests
 * change the holder, run a frame and then read the bar. Numbers are shown through the bar, but
 * each lives for about a second on its own and then returns to a shared pool, even when its bar is
 * gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/hud/DamageText.h"
#include "game/ui/hud/DamageTextPool.h"
#include "tests/game/HudFixture.h"

namespace pomra {
namespace {

using testing::HudTest;

// An anchored position is in canvas units, not device pixels, which lets the tests compare it
// across screen sizes.
engine::Vector2 BarPosition(HPBar* bar) { return bar->rectTransform()->anchoredPosition; }

TEST_F(HudTest, ABarFloatsItsHeightAboveTheHolderAtEveryScreenSize) {
  struct Case {
    int width, height;
  };
  // Both sizes have the same shape and differ by a factor of two, so the canvas numbers below,
  // such as the height of 150, must hold for both.
  for (Case c : {Case{540, 960}, Case{1080, 1920}}) {
    SCOPED_TRACE(c.width);
    engine::Screen::SetDeviceSize(c.width, c.height);
    testing::TestHolder* ahead = NewHolder({0, 0, 10});
    testing::TestHolder* above = NewHolder({0, 2, 10});
    HPBar* a = _ui->CreateHpBar(_camera, ahead);
    HPBar* b = _ui->CreateHpBar(_camera, above);
    ASSERT_NE(a, nullptr);
    engine::Application::Frame();
    // Straight ahead of the camera is the canvas centre; the bar sits its height above.
    EXPECT_NEAR(BarPosition(a).x, 0, 0.01f);
    EXPECT_NEAR(BarPosition(a).y, 150, 0.01f);
    EXPECT_NEAR(BarPosition(b).x, 0, 0.01f);
    // Of this, 150 is the bar's height above its holder; the rest comes from the holder standing 2
    // units higher.
    EXPECT_GT(BarPosition(b).y, 300);
    // A holder that moves takes its bar along.
    ahead->transform()->set_position({1, 0, 10});
    engine::Application::Frame();
    EXPECT_GT(BarPosition(a).x, 50);
  }
}

TEST_F(HudTest, TheSameHolderPositionGivesTheSameCanvasPositionAtHalfResolution) {
  // Placed off the camera's axis on purpose: straight ahead, the offset would be 0 at both
  // resolutions and a scaling error would not show.
  testing::TestHolder* h = NewHolder({1.5f, -1, 8});
  HPBar* bar = _ui->CreateHpBar(_camera, h);
  engine::Application::Frame();
  const engine::Vector2 full = BarPosition(bar);
  engine::Screen::SetDeviceSize(540, 960);
  // The same holder gets a second bar after the size change; the first one's position was copied
  // before it.
  HPBar* half = _ui->CreateHpBar(_camera, h);
  engine::Application::Frame();
  EXPECT_NEAR(BarPosition(half).x, full.x, 0.5f);
  EXPECT_NEAR(BarPosition(half).y, full.y, 0.5f);
}

TEST_F(HudTest, TheFillShowsTheRatioAndVanishesAtZero) {
  testing::TestHolder* h = NewHolder({0, 0, 10}, 30, 120);
  HPBar* bar = _ui->CreateHpBar(_camera, h);
  engine::Application::Frame();
  EXPECT_FLOAT_EQ(bar->_baseSlider->value(), 0.25f);
  EXPECT_EQ(bar->_hpText->text, "30");
  EXPECT_TRUE(bar->_baseSlider->fillRect->gameObject()->activeSelf());
  // At zero the fill object itself must be switched off, not just shrunk to nothing, while the
  // text goes on showing 0.
  h->hp = 0;
  engine::Application::Frame();
  EXPECT_FALSE(bar->_baseSlider->fillRect->gameObject()->activeSelf());
  EXPECT_EQ(bar->_hpText->text, "0");
}

TEST_F(HudTest, AFlexibleBarGrowsWithTheMaximumAndAFixedOneDoesNot) {
  for (bool flexible : {true, false}) {
    testing::TestHolder* h = NewHolder({0, 0, 10}, 100, 100);
    h->flexible = flexible;
    HPBar* bar = _ui->CreateHpBar(_camera, h);
    // Measured at a maximum of 100, so raising it to 200 must double a flexible bar and leave a
    // fixed one alone.
    const float width = bar->rectTransform()->rect().width;
    h->maxHp = 200;
    engine::Application::Frame();
    EXPECT_FLOAT_EQ(bar->rectTransform()->rect().width, flexible ? 2 * width : width);
  }
}

TEST_F(HudTest, AHiddenNumberStaysHiddenAndSetVisibleHidesTheWholeBar) {
  testing::TestHolder* h = NewHolder({0, 0, 10});
  h->dispText = false;
  HPBar* bar = _ui->CreateHpBar(_camera, h);
  EXPECT_FALSE(bar->_hpText->gameObject()->activeSelf());
  bar->SetVisible(false);
  // activeSelf ignores the parents, so each direct child must be switched off itself; hiding only
  // the bar's own object would not pass.
  for (engine::Transform* child : bar->transform()->children()) EXPECT_FALSE(child->gameObject()->activeSelf());
  bar->SetVisible(true);
  EXPECT_TRUE(bar->_baseSlider->gameObject()->activeSelf());
}

TEST_F(HudTest, ABarWhoseHolderIsGoneRemovesItselfWithoutReadingIt) {
  testing::TestHolder* h = NewHolder({0, 0, 10});
  HPBar* bar = _ui->CreateHpBar(_camera, h);
  // The reference turns false once the bar is destroyed, whereas the plain pointer would dangle,
  // so only the reference is used after this.
  engine::Ref<HPBar> ref = bar;
  engine::World::Get().Destroy(h->gameObject());
  // Two frames, because the bar must first notice that its holder is gone and its own removal must
  // then take effect.
  engine::Application::Frame();
  engine::Application::Frame();
  EXPECT_FALSE(ref);
}

TEST_F(HudTest, TheHeroinesBarIsDrawnOverEveryEnemyBarMadeBeforeOrAfterIt) {
  HPBar* early = _ui->CreateHpBar(_camera, NewHolder({0, 0, 10}));
  HPBar* heroine = _ui->CreateHpBar(_camera, NewHolder({0, 0, 10}));
  _ui->KeepHpBarOnTop(heroine);
  // Later siblings are drawn over earlier ones, so being on top means having the higher index.
  EXPECT_GT(heroine->transform()->GetSiblingIndex(), early->transform()->GetSiblingIndex());
  // A new floor's enemies get their bars after hers.
  for (int i = 0; i < 3; ++i) {
    // A child added last would land above hers, so the order has to be restored for each new bar,
    // not only once in KeepHpBarOnTop.
    HPBar* later = _ui->CreateHpBar(_camera, NewHolder({0, 0, 10}));
    EXPECT_GT(heroine->transform()->GetSiblingIndex(), later->transform()->GetSiblingIndex());
  }
}

// Finds the numbers on show; those resting in the pool are left out. The order is not to be relied
// on, so callers sort the result, search it by text or expect a single entry.
std::vector<DamageText*> LiveTexts() {
  std::vector<DamageText*> out;
  engine::World::Get().FindObjectsOfType(out);
  return out;
}

TEST_F(HudTest, HitsStackUpwardAndAnExpiredSlotIsTakenAgain) {
  testing::TestHolder* h = NewHolder({0, 0, 10});
  HPBar* bar = _ui->CreateHpBar(_camera, h);
  // The first hit lands half a second before the other two, so that at 1.1 seconds it has run out
  // while they, at 0.6, are still shown.
  bar->SetDamage(10, false);
  testing::GameUiTest::RunSeconds(0.5);
  bar->SetDamage(11, false);
  bar->SetDamage(12, false);
  std::vector<float> offsets;
  for (DamageText* t : LiveTexts()) offsets.push_back(t->YOffset());
  std::sort(offsets.begin(), offsets.end());
  EXPECT_EQ(offsets, (std::vector<float>{0, 40, 80}));
  EXPECT_EQ(bar->DamageTextCount(), 3u);
  testing::GameUiTest::RunSeconds(0.6);  // the first is gone, the other two remain
  EXPECT_EQ(bar->DamageTextCount(), 2u);
  // Two numbers remain, so the new one is expected two steps of 40 up, at 80, and not at 120 as a
  // fourth would be.
  bar->SetDamage(13, false);
  float newest = -1;
  for (DamageText* t : LiveTexts())
    if (t->Text() == "13") newest = t->YOffset();
  EXPECT_EQ(newest, 80);
  // A number sits START_Y plus its offset above its bar.
  engine::Application::Frame();
  for (DamageText* t : LiveTexts())
    EXPECT_NEAR(t->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y,
                BarPosition(bar).y + DamageText::START_Y + t->YOffset(), 0.01f);
}

TEST_F(HudTest, NumbersTellDamageCriticalHealAndMissApart) {
  testing::TestHolder* h = NewHolder({0, 0, 10});
  HPBar* bar = _ui->CreateHpBar(_camera, h);
  struct Case {
    // The lambdas capture bar by reference and run only in the loop below, so the table must not
    // outlive it.
    std::function<void()> show;
    std::string text;
    float scale;
    engine::Color color;
  };
  const Case cases[] = {
      {[&] { bar->SetDamage(120, true); }, "<b>120</b>", 1.5f, {1, 0, 0, 1}},
      {[&] { bar->SetDamage(7, false); }, "7", 1.0f, {1, 1, 1, 1}},
      {[&] { bar->SetHeal(35); }, "+35", 1.0f, {0, 1, 0, 1}},
      {[&] { bar->SetMiss(); }, "MISS", 1.0f, {0, 0, 1, 1}},
  };
  // No frame runs between the cases, so the earlier numbers are still on show; the search by text
  // works because the four texts differ.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    c.show();
    DamageText* shown = nullptr;
    for (DamageText* t : LiveTexts())
      if (t->Text() == c.text) shown = t;
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->transform()->localScale().x, c.scale);
    EXPECT_EQ(shown->_text->color, c.color);
  }
  // Heals and misses take no stacking slot.
  EXPECT_EQ(bar->DamageTextCount(), 2u);
}

TEST_F(HudTest, ANumberOutlivingItsBarStaysPutAndReturnsToThePool) {
  testing::TestHolder* h = NewHolder({0, 0, 10});
  HPBar* bar = _ui->CreateHpBar(_camera, h);
  engine::Application::Frame();
  bar->SetDamage(5, false);
  DamageText* text = LiveTexts().front();
  const engine::Vector2 at = text->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition;
  // Read while the number is out. It is one higher once the number has come back, so it counts the
  // texts resting in the pool, not those ever made.
  const int stock = DamageTextPool::Instance()->generateCount();
  engine::World::Get().Destroy(bar->gameObject());
  // Half a second in, the number is still alive without its bar and must not have moved at all;
  // the further 0.6 seconds below take it past its end.
  testing::GameUiTest::RunSeconds(0.5);
  EXPECT_EQ(text->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition, at);
  testing::GameUiTest::RunSeconds(0.6);
  EXPECT_TRUE(LiveTexts().empty());
  EXPECT_EQ(DamageTextPool::Instance()->generateCount(), stock + 1);
}

}  // namespace
}  // namespace pomra
