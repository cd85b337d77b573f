/*
 * Pins the numbers that curves and gradients give for a time and a random factor, calling Evaluate
 * on hand-built values with no world or system behind them.
 */
#include <gtest/gtest.h>

#include "engine/fx/FxCurve.h"
#include "engine/fx/Gradient.h"

using namespace engine;

TEST(MinMaxCurve, ModesUseTheirOwnSource) {
  EXPECT_FLOAT_EQ(MinMaxCurve(3).Evaluate(0.7f, 0.9f), 3);
  EXPECT_FLOAT_EQ(MinMaxCurve::Between(2, 6).Evaluate(0.7f, 0.25f), 3);
  // The curve gives 0.5 halfway, which the multiplier 4 turns into 2; the random factor 0.9 has no
  // effect.
  EXPECT_FLOAT_EQ(MinMaxCurve::FromCurve(AnimationCurve::Linear(0, 0, 1, 1), 4).Evaluate(0.5f, 0.9f), 2);
  MinMaxCurve two;
  two.mode = CurveMode::RandomBetweenTwoCurves;
  two.curveMin = AnimationCurve::Constant(0, 1, 0);
  two.curve = AnimationCurve::Constant(0, 1, 10);
  // The curves stay at 0 and 10, so the random factor 0.3 lands on 3.
  EXPECT_FLOAT_EQ(two.Evaluate(0.5f, 0.3f), 3);
}

TEST(Gradient, BlendsColourAndAlphaKeysIndependently) {
  Gradient g({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0, 0.5f}});
  Color mid = g.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0);  // alpha reached its last key at 0.5
  EXPECT_FLOAT_EQ(g.Evaluate(0.25f).a, 0.5f);
}

TEST(Gradient, FixedModeHoldsEachKeyAndEmptyIsWhite) {
  Gradient g({{Color::red(), 0}, {Color::green(), 0.5f}}, {}, GradientMode::Fixed);
  EXPECT_EQ(g.Evaluate(0.49f), Color::red());
  // A key takes over at exactly its own time, not after it.
  EXPECT_EQ(g.Evaluate(0.5f), Color::green());
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
}

TEST(MinMaxGradient, TwoColorsPicksBetweenByTheRandomFactor) {
  Color c = MinMaxGradient::Between(Color::black(), Color::white()).Evaluate(0, 0.25f);
  EXPECT_FLOAT_EQ(c.g, 0.25f);
  EXPECT_FLOAT_EQ(c.a, 1);
}
