// The experience bar fills a little with every kill: a fill is one tween, and
// starting one must not allocate in the middle of a fight.

#include <gtest/gtest.h>

#include <memory>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Application.h"
#include "game/ui/hud/ExpBar.h"
#include "tests/game/HudFixture.h"

namespace pomra {
namespace {

using testing::HudTest;

class KillingHeroine : public IExpHolder {
 public:
  int Level() const override { return 1; }
  int CurrentExpDiff() const override { return exp; }
  int NeedNextExpDiff() const override { return 100; }
  int CurrentHp() const override { return 100; }
  HPBar* GetHpBar() const override { return nullptr; }
  int exp = 0;
};

void FillOut(ExpBar* bar) {
  engine::Application::Frame();  // the bar sees the new experience and starts a fill
  for (int i = 0; i < 60 && bar->IsAnimating(); ++i) engine::Application::Frame();
}

TEST_F(HudTest, EachKillsFillAllocatesNothing) {
  ExpBar* bar = _ui->ExpBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->_slider.get(), nullptr);
  auto holder = std::make_unique<KillingHeroine>();
  KillingHeroine* heroine = holder.get();
  bar->Initialize(std::move(holder), false);
  heroine->exp = 10;  // the first kill, while the screen settles
  FillOut(bar);

  const int64_t before = pomra::bench::Allocations();
  for (int kill = 0; kill < 5; ++kill) {
    heroine->exp += 10;
    FillOut(bar);
  }
  EXPECT_EQ(pomra::bench::Allocations() - before, 0);
  EXPECT_FALSE(bar->IsAnimating());
  EXPECT_FLOAT_EQ(bar->_slider->value(), 0.6f);
}

}  // namespace
}  // namespace pomra
