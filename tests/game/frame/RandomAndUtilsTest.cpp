/*
 * Pins the exact numbers of the random generator and of the arithmetic helpers. A generator is
 * rebuilt from its seed and its count of draws, so one draw more or less in any helper shifts
 * everything drawn after it; that is why the tests check counts as well as values. Tests that use
 * the global generator initialize it themselves and reset it at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/Utils.h"

namespace pomra {
namespace {

TEST(PomraRandom, SeedingAndStepAreBitExact) {
  PomraRandom::Xorshift x(0);
  EXPECT_EQ(x.x, 0x19C767BDu);
  EXPECT_EQ(x.y, 0u);
  EXPECT_EQ(x.z, 0u);
  EXPECT_EQ(x.w, 0x19C767BDu);
  // First step by hand: t = x ^ (x << 11); w' = w ^ (w >> 19) ^ t ^ (t >> 8).
  uint32_t t = 0x19C767BDu ^ (0x19C767BDu << 11);
  uint32_t w = 0x19C767BDu ^ (0x19C767BDu >> 19) ^ t ^ (t >> 8);
  EXPECT_EQ(x.Next(), w);
  // The upper half of the 64-bit seed goes to y and the lower to z; w is z ^ x, here 2 ^
  // 0x19C767BD.
  PomraRandom::Xorshift y(0x0000000100000002ull);
  EXPECT_EQ(y.y, 1u);
  EXPECT_EQ(y.z, 2u);
  EXPECT_EQ(y.w, 2u ^ 0x19C767BDu);
}

TEST(PomraRandom, CountsDrawsAndReplaysFromSeedAndCount) {
  // A count of 0 stands for the 32 warm-up draws, so both generators start at the same place.
  PomraRandom a(12345, 0), b(12345, 32);
  EXPECT_EQ(a.Count(), 32u);
  EXPECT_EQ(b.Count(), 32u);
  for (int i = 0; i < 7; ++i) a.RangeInt(0, 100);
  EXPECT_EQ(a.Count(), 39u);
  // Replays all 39 draws, the 32 of the warm-up and the 7 above, and must then go on in step with
  // a.
  PomraRandom resumed(12345, a.Count());
  for (int i = 0; i < 50; ++i) ASSERT_EQ(a.RangeInt(0, 1000), resumed.RangeInt(0, 1000)) << i;
  a.InitializeInstance(12345, 5);
  EXPECT_EQ(a.Count(), 5u);
}

TEST(PomraRandom, RangesAtTheirEnds) {
  // Find the draw of seed 1 whose raw number is at least 2^32 - 128 (maps to u = 1.0).
  const uint64_t seed = 1;
  PomraRandom::Xorshift s(seed);
  // Floats just below 2^32 are 256 apart, so a raw number from 2^32 - 128 up rounds to 2^32
  // itself.
  uint32_t before = 1;  // draws before the big one (0 would mean the 32 warm-up draws)
  // Thrown away, because a count of 0 cannot ask for the very first draw. If the second draw is
  // the big one, before stays 1.
  s.Next();
  while (s.Next() < 4294967168u) ++before;
  PomraRandom r(seed, before);
  // At u = 1.0 the plain product would be 10, outside the range; the result is held at max - 1.
  // The float range below does reach its upper end.
  EXPECT_EQ(r.RangeInt(0, 10), 9);
  PomraRandom f(seed, before);
  EXPECT_EQ(f.RangeFloat(0.0f, 1.0f), 1.0f);
  PomraRandom g(1, 0);
  // The same hold at max - 1 puts an empty range one below its own minimum.
  EXPECT_EQ(g.RangeInt(3, 3), 2);
}

TEST(PomraRandom, StaticRangeWarnsBeforeInitialize) {
  PomraRandom::ResetGlobal();
  engine::LogCapture log;
  int v = PomraRandom::Range(0, 5);
  EXPECT_GE(v, 0);
  EXPECT_LT(v, 5);
  EXPECT_TRUE(log.Contains("ランダム未初期化"));
  PomraRandom::Initialize(99, 0);
  log.Clear();
  PomraRandom::Range(0, 5);
  EXPECT_FALSE(log.Contains("ランダム未初期化"));
  // 32 warm-up draws and the one Range call since Initialize.
  EXPECT_EQ(PomraRandom::GetInstance()->Count(), 33u);
  PomraRandom::ResetGlobal();
}

TEST(Utils, DecimalArithmetic) {
  struct Case {
    int32_t origin;
    float value;
    int32_t mul;
  } mul[] = {{100, 0.57f, 57}, {250, 1.15f, 287},    {-250, 1.15f, -287}, {3, 0.1f, 0},
             {10, 0.1f, 1},    {1000, 1.005f, 1005}, {7, 0.0f, 0},        {123456, 2.5f, 308640}};
  // Products are decimal and cut toward zero: 250 x 1.15 is 287.5 and gives 287, the negative
  // -287.
  for (auto& c : mul) EXPECT_EQ(Utils::MulFloat(c.origin, c.value), c.mul) << c.origin << " x " << c.value;
  EXPECT_EQ(Utils::AddPercent(250, 15), 287);
  EXPECT_EQ(Utils::AddPercent(-250, 15), -287);
  EXPECT_EQ(Utils::AddPercent(99, 1), 99);
}

TEST(Utils, ApproxDistanceAndChapters) {
  // Not the true root: 3 and 4 give 5191/1024, about 5.07 where 5 is exact.
  EXPECT_FLOAT_EQ(Utils::ApproxDistance(3, 4), 5.0693359375f);
  EXPECT_FLOAT_EQ(Utils::ApproxDistance(10, 0), 9.833984375f);
  // Height is dropped, so the offsets are again 3 and 4.
  EXPECT_FLOAT_EQ(Utils::ApproxDistanceXZ({3, 100, 0}, {0, -5, 4}), 5.0693359375f);
  EXPECT_EQ(Utils::GetResourceChapterID(2), 2);
  EXPECT_EQ(Utils::GetResourceChapterID(0), 1);
  EXPECT_EQ(Utils::GetResourceChapterID(999), 1);
}

TEST(Utils, EnumerationArraysAndComboTypes) {
  auto all = Utils::GetArray<SkillType>();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front(), SkillType::HPHeal);
  EXPECT_EQ(all[all.size() - 2], SkillType::_Max);
  EXPECT_EQ(all.back(), SkillType::_Min);
  // The argument lists the values to leave out.
  auto some = Utils::GetArray<SkillType>({SkillType::_Min, SkillType::None});
  EXPECT_EQ(some.size(), all.size() - 2);

  engine::LogCapture log;
  EXPECT_EQ(Utils::GetElementComboType(ElementType::Air), ComboType::AirCombo);
  EXPECT_EQ(Utils::GetElementComboType(ElementType::None), ComboType::FireCombo);
  EXPECT_TRUE(log.Contains("未対応：None"));
}

// Even a lone element costs a draw, though it cannot move; an empty list costs none.
TEST(Utils, ShuffleDrawsOncePerElement) {
  PomraRandom::Initialize(7, 0);
  std::vector<int> empty;
  Utils::Shuffle(empty);
  EXPECT_EQ(PomraRandom::GetInstance()->Count(), 32u);
  std::vector<int> one{5};
  Utils::Shuffle(one);
  EXPECT_EQ(one[0], 5);
  EXPECT_EQ(PomraRandom::GetInstance()->Count(), 33u);
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  Utils::Shuffle(many);
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  PomraRandom::ResetGlobal();
}

}  // namespace
}  // namespace pomra
