/*
 * Tests how a home screen line is chosen for a chapter and area, and the shuffle behind it. Rows
 * are built as JSON text and loaded into a table that draws from a seeded generator, so a failure
 * can be repeated. The generator is handed over before loading and must outlive the table's use of
 * it. The tests cover the search for an earlier point, the cycle through the lines of one key, and
 * the number of draws a shuffle takes.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/data/MasterHomeMessage.h"
#include "tests/game/data/TableText.h"

namespace pomra {
namespace {

// A small deterministic generator standing in for the shared one.
class TestRandom : public HomeMessageRandom {
 public:
  explicit TestRandom(uint32_t seed) : _state(seed * 2654435761u + 1) {}
  // Both ends can come up: the remainder runs from 0 to 1000, so the factor runs from 0.0 to 1.0
  // inclusive.
  float Range(float a, float b) override { return a + (b - a) * static_cast<float>(Next() % 1001) / 1000.0f; }
  // The upper bound is exclusive, as in Range(0, 3) giving 0, 1 or 2. The early return also keeps
  // the remainder below from dividing by zero when the bounds are equal.
  int Range(int a, int b) override {
    if (b <= a) return a == b ? b - 1 : a;
    return a + static_cast<int>(Next() % static_cast<uint32_t>(b - a));
  }

 private:
  uint32_t Next() {
    _state = _state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so they are dropped before
    // callers take a remainder.
    return _state >> 8;
  }
  uint32_t _state;
};

std::string Line(int id, int chapter, int area) {
  return "{\"id\": " + std::to_string(id) + ", \"chapter\": " + std::to_string(chapter) +
         ", \"area\": " + std::to_string(area) + ", \"motionName\": \"Idle01\", \"text\": \"t\"}";
}

class HomeMessageTest : public ::testing::Test {
 protected:
  void Load(const std::string& rows) {
    messages.SetRandom(&random);
    LoadRows(messages, rows);
  }
  // Turns a missing row into -1, which no test uses as an id.
  int NextId(int chapter, int area) {
    const auto* row = messages.Get(chapter, area);
    return row ? row->id : -1;
  }
  TestRandom random{7};
  MasterHomeMessage messages;
};

TEST_F(HomeMessageTest, FallsBackToTheNearestEarlierPoint) {
  Load(Line(11, 1, 1) + "," + Line(13, 1, 3));
  EXPECT_EQ(NextId(1, 2), 11);
  EXPECT_EQ(NextId(2, 5), 13);  // (2,5)..(2,1), then (1,5), (1,4), (1,3)
  EXPECT_EQ(NextId(1, 3), 13);
  EXPECT_EQ(NextId(0, 1), -1);  // nothing at or before (0,1)
}

TEST_F(HomeMessageTest, AreaZeroUsesTheExactKey) {
  Load(Line(1, 0, 0) + "," + Line(2, 0, 1));
  EXPECT_EQ(NextId(0, 0), 1);
  EXPECT_EQ(NextId(1, 0), -1);  // (1,0) has no lines and area 0 does not fall back
  EXPECT_EQ(NextId(1, 4), 2);
}

TEST_F(HomeMessageTest, KeysInOrderOfFirstAppearance) {
  // Key (2,1) appears in rows 1 and 3 but is listed once, at its first place, and the keys are not
  // sorted.
  Load(Line(1, 2, 1) + "," + Line(2, 1, 1) + "," + Line(3, 2, 1));
  EXPECT_EQ(messages.KeyList(), (std::vector<MasterHomeMessage::Key>{{2, 1}, {1, 1}}));
}

TEST_F(HomeMessageTest, OneLineRepeats) {
  Load(Line(5, 1, 1));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(NextId(1, 1), 5);
}

TEST(HomeMessageCycleTest, EveryLineOnceBeforeRepeatsAndNoImmediateRepeat) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    TestRandom random(seed);
    MasterHomeMessage messages;
    messages.SetRandom(&random);
    LoadRows(messages, Line(1, 1, 1) + "," + Line(2, 1, 1) + "," + Line(3, 1, 1) + "," + Line(9, 2, 2));
    std::vector<int> said;
    for (int i = 0; i < 9; ++i) said.push_back(messages.Get(1, 1)->id);
    for (int cycle = 0; cycle < 3; ++cycle) {
      std::set<int> ids(said.begin() + cycle * 3, said.begin() + cycle * 3 + 3);
      EXPECT_EQ(ids, (std::set<int>{1, 2, 3})) << "seed " << seed << " cycle " << cycle;
    }
    // Also covers the seams between cycles, calls 3 and 6, where a fresh shuffle could otherwise
    // begin with the line just said.
    for (size_t i = 1; i < said.size(); ++i) EXPECT_NE(said[i], said[i - 1]) << "seed " << seed << " call " << i;
  }
}

TEST(HomeMessageCycleTest, TwoLinesAlternate) {
  TestRandom random(3);
  MasterHomeMessage messages;
  messages.SetRandom(&random);
  LoadRows(messages, Line(1, 1, 1) + "," + Line(2, 1, 1));
  int first = messages.Get(1, 1)->id;
  int second = messages.Get(1, 1)->id;
  EXPECT_NE(first, second);
  // The refilled list holds only the other line, so the last one goes first.
  EXPECT_EQ(messages.Get(1, 1)->id, second);
}

TEST(ShuffleTest, SingleElementStillDraws) {
  // Counts draws through either overload and gives the highest float, the edge case for turning a
  // factor into an index.
  struct CountingRandom : HomeMessageRandom {
    int draws = 0;
    float Range(float, float) override { return ++draws, 1.0f; }
    int Range(int a, int) override { return ++draws, a; }
  } random;
  std::vector<int> one{4};
  ShuffleWith(random, one);
  EXPECT_EQ(one, std::vector<int>{4});
  // The count matters because one draw more or less shifts all later values of a seeded generator.
  EXPECT_EQ(random.draws, 1);
  std::vector<int> none;
  ShuffleWith(random, none);
  EXPECT_EQ(random.draws, 1);
  std::vector<int> three{1, 2, 3};
  ShuffleWith(random, three);  // u = 1 always: j = n is taken as n - 1
  // Swapping positions 0, 1 and 2 in turn with the last index gives {3, 2, 1}, then {3, 1, 2},
  // then no change.
  EXPECT_EQ(three, (std::vector<int>{3, 1, 2}));
}

}  // namespace
}  // namespace pomra
