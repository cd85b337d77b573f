/*
 * Tests the tables that describe progress through the game: floors of an area, chapters, story
 * pages and the mission ranks of an area. A test loads a few JSON rows through the helpers and
 * then asks the table by key, including keys that are absent. The main concerns are which row
 * wins, the order in which keys and pages come back, and the exact limits at which a rank changes.
 * Chapter 0 is the tutorial and is ranked S whatever the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/MasterAreaMission.h"
#include "game/data/MasterChapter.h"
#include "game/data/MasterStage.h"
#include "game/data/MasterStory.h"
#include "tests/game/data/TableText.h"

namespace pomra {
namespace {

// Builds one row whose stageId equals its floor number, so a lookup can be checked against the
// floor that was asked for.
std::string Floor(int chapter, int area, int floor) {
  return "{\"chapterId\": " + std::to_string(chapter) + ", \"areaId\": " + std::to_string(area) +
         ", \"floor\": " + std::to_string(floor) + ", \"stageId\": " + std::to_string(floor) + "}";
}

TEST(MasterStageTest, FloorCountIsTheNumberOfRows) {
  MasterStage stage;
  LoadRows(stage, Floor(1, 1, 1) + "," + Floor(1, 1, 2) + "," + Floor(1, 1, 3) + "," + Floor(1, 2, 1) + "," +
                      Floor(1, 2, 2) + "," + Floor(1, 2, 5));
  EXPECT_EQ(stage.GetMaxFloorNum(1, 1), 3);
  EXPECT_EQ(stage.GetMaxFloorNum(1, 2), 3);  // numbered 1, 2, 5
  // Floors 3 and 4 do not exist although the count is 3, so code that walks from 1 to the count
  // must expect null.
  EXPECT_EQ(stage.Get(1, 2, 3), nullptr);
  ASSERT_NE(stage.Get(1, 2, 5), nullptr);
  EXPECT_EQ(stage.Get(1, 2, 5)->stageId, 5);
  EXPECT_EQ(stage.GetMaxFloorNum(4, 1), 0);
  EXPECT_EQ(stage.Get(4, 1, 1), nullptr);
}

TEST(MasterStageTest, KeysAndChaptersInOrderOfFirstAppearance) {
  MasterStage stage;
  // Chapter 2 comes first and returns in the last row. That row adds a floor to (2,1) but no new
  // key, and the order stays that of the rows.
  LoadRows(stage, Floor(2, 1, 1) + "," + Floor(1, 1, 1) + "," + Floor(1, 2, 1) + "," + Floor(2, 1, 2));
  const auto& keys = stage.GetChapterAreaList();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], MasterStage::StageKey(2, 1));
  EXPECT_EQ(keys[1], MasterStage::StageKey(1, 1));
  EXPECT_EQ(keys[2], MasterStage::StageKey(1, 2));
  EXPECT_EQ(stage.GetChapterList(), (std::vector<int>{2, 1}));
  EXPECT_EQ(stage.GetAreaNum(1), 2);
  EXPECT_EQ(stage.GetAreaNum(2), 1);
  EXPECT_EQ(stage.GetAreaNum(3), 0);
  EXPECT_EQ(stage.GetMaxFloorNum(2, 1), 2);
}

TEST(MasterStageTest, FirstRowWithTheFloorNumberWins) {
  MasterStage stage;
  // Unlike the tables that reject a repeated key, this one loads both rows, and the lookup returns
  // the earlier one with exp 10.
  LoadRows(stage, R"({"chapterId": 1, "areaId": 1, "floor": 1, "exp": 10},
                     {"chapterId": 1, "areaId": 1, "floor": 1, "exp": 20})");
  EXPECT_EQ(stage.Get(1, 1, 1)->exp, 10);
}

TEST(MasterStageTest, LookupBeforeLoadingLogsTheMissingDictionary) {
  MasterStage stage;
  // The capture has to exist before the lookup, since it is the lookup that writes the message.
  engine::LogCapture log;
  EXPECT_EQ(stage.Get(1, 1, 1), nullptr);
  EXPECT_TRUE(log.Contains("辞書がない"));
  EXPECT_EQ(stage.GetMaxFloorNum(1, 1), 0);
}

TEST(MasterStageTest, FlagsAreExactlyOne) {
  MasterStage stage;
  // The value 2 tells a comparison with 1 from a test for nonzero: both flags with 2 must read as
  // false.
  LoadRows(stage, R"({"chapterId": 1, "areaId": 1, "floor": 1, "checkpoint": 1, "isBoss": 2},
                     {"chapterId": 1, "areaId": 1, "floor": 2, "checkpoint": 2, "isBoss": 1})");
  EXPECT_TRUE(stage.Get(1, 1, 1)->IsCheckpoint());
  EXPECT_FALSE(stage.Get(1, 1, 1)->IsBoss());
  EXPECT_FALSE(stage.Get(1, 1, 2)->IsCheckpoint());
  EXPECT_TRUE(stage.Get(1, 1, 2)->IsBoss());
}

TEST(MasterChapterTest, LookupSunShaftAndDuplicate) {
  MasterChapter chapters;
  LoadRows(chapters, R"({"id": 1, "name": "a", "bgm": 6, "useSunShaft": 1}, {"id": 2, "useSunShaft": 2})");
  EXPECT_TRUE(chapters.Get(1)->IsSunShaft());
  EXPECT_FALSE(chapters.Get(2)->IsSunShaft());
  EXPECT_EQ(chapters.Get(1)->bgm, SoundDefine::BgmType::Stage1_1);
  EXPECT_EQ(chapters.Get(3), nullptr);
  // Loads again into the same table. Only rows[1] is reported, so the chapter 1 from the first
  // load does not count as a duplicate.
  auto errors = LoadErrors(chapters, R"({"id": 1}, {"id": 1})", "c.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "c.json: rows[1].id: duplicate key 1, first in rows[0]");
}

TEST(MasterStoryTest, PagesComeInPageOrder) {
  MasterStory story;
  // The rows are out of page order and another story stands between them, so both the grouping by
  // id and the sorting by page are needed. In the raw string, the JSON escape yields a backslash
  // followed by n, which GetEscapedText() turns into a line break.
  LoadRows(story, R"({"id": 5, "page": 3, "text": "c"}, {"id": 6, "page": 1, "text": "x"},
                     {"id": 5, "page": 1, "text": "a"}, {"id": 5, "page": 2, "text": "b\\nb"})");
  const auto& pages = story.Get(5);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0]->text, "a");
  EXPECT_EQ(pages[1]->GetEscapedText(), "b\nb");
  EXPECT_EQ(pages[2]->text, "c");
  EXPECT_EQ(story.GetDic().size(), 2u);
}

TEST(MasterStoryTest, UnknownIdLogsAndHasNoPages) {
  MasterStory story;
  LoadRows(story, R"({"id": 5, "page": 1})", "story.json");
  engine::LogCapture log;
  // An unknown story gives an empty list and a log entry that names the source, so callers can
  // loop over the result without a null check.
  EXPECT_TRUE(story.Get(7).empty());
  EXPECT_TRUE(log.Contains("story.json: story 7 has no pages"));
}

class AreaMissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The limits rise from S to B for time and damage. The second row leaves them all out, for the
    // case of an area without a time measure.
    LoadRows(missions, R"({"chapterId": 1, "areaId": 2, "cleartimeS": 120, "cleartimeA": 180, "cleartimeB": 240,
                           "damageS": 1, "damageA": 50, "damageB": 100, "bonusS": 300, "bonusA": 200, "bonusB": 100},
                          {"chapterId": 1, "areaId": 3})");
    row = missions.Get(1, 2);
    ASSERT_NE(row, nullptr);
  }
  MasterAreaMission missions;
  // Points into missions, so a test that loads other rows uses a table of its own instead of
  // loading into missions again.
  const MasterAreaMissionEntity* row = nullptr;
};

TEST_F(AreaMissionTest, LookupByChapterAndArea) {
  EXPECT_EQ(missions.Get(2, 1), nullptr);
  EXPECT_EQ(missions.Dictionary().size(), 2u);
  MasterAreaMission again;
  // The key is the pair of chapter and area, yet the path in the message names chapterId, the
  // first member of the pair.
  auto errors = LoadErrors(again, R"({"chapterId": 1, "areaId": 2}, {"chapterId": 1, "areaId": 2})", "m.json");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("m.json: rows[1].chapterId: duplicate key (chapter 1, area 2)"), std::string::npos);
}

TEST_F(AreaMissionTest, ClearTimeRank) {
  struct Case {
    float time;
    int chapter;
    ClearRank rank;
  };
  // A limit is exclusive: 119.9 is below 120 and gives S, while exactly 120 gives A. In the same
  // way 239.99 is still B and 240 is C. The last case has the worst time but chapter 0.
  const Case cases[] = {{119.9f, 1, ClearRank::S},
                        {120.0f, 1, ClearRank::A},
                        {239.99f, 1, ClearRank::B},
                        {240.0f, 1, ClearRank::C},
                        {999.0f, 0, ClearRank::S}};
  for (const auto& c : cases) EXPECT_EQ(row->GetClearTimeRank(c.time, c.chapter), c.rank) << c.time;
  EXPECT_EQ(missions.Get(1, 3)->GetClearTimeRank(5000.0f, 1), ClearRank::S);  // cleartimeS 0: no time measure
}

TEST_F(AreaMissionTest, DamageAndDressRanks) {
  EXPECT_EQ(row->GetTotalDamageRank(0, 1), ClearRank::S);
  // With limits 1, 50 and 100, a single point of damage already loses S, 99 is the last value for
  // B, and 100 falls to C.
  EXPECT_EQ(row->GetTotalDamageRank(1, 1), ClearRank::A);
  EXPECT_EQ(row->GetTotalDamageRank(99, 1), ClearRank::B);
  EXPECT_EQ(row->GetTotalDamageRank(100, 1), ClearRank::C);
  EXPECT_EQ(row->GetTotalDamageRank(100, 0), ClearRank::S);
  // Here more is better: 3 gives S, 2 gives A, 1 gives B and 0 gives C, with no limits taken from
  // the row.
  EXPECT_EQ(MasterAreaMissionEntity::GetDressRank(1, 1), ClearRank::B);
  EXPECT_EQ(MasterAreaMissionEntity::GetDressRank(2, 1), ClearRank::A);
  EXPECT_EQ(MasterAreaMissionEntity::GetDressRank(3, 1), ClearRank::S);
  EXPECT_EQ(MasterAreaMissionEntity::GetDressRank(0, 1), ClearRank::C);
  EXPECT_EQ(MasterAreaMissionEntity::GetDressRank(0, 0), ClearRank::S);
}

TEST_F(AreaMissionTest, TotalRankFromPoints) {
  using R = ClearRank;
  struct Case {
    R a, b, c, total;
  };
  // This is no majority vote: {S, S, A} totals A. In the first five cases the total equals the
  // lowest of the three ranks. The last case differs, as None beside two S gives B and not None.
  const Case cases[] = {{R::S, R::S, R::S, R::S}, {R::S, R::S, R::A, R::A}, {R::A, R::A, R::B, R::B},
                        {R::B, R::B, R::C, R::C}, {R::A, R::B, R::B, R::B}, {R::None, R::S, R::S, R::B}};
  for (const auto& c : cases) EXPECT_EQ(MasterAreaMissionEntity::GetTotalRank(c.a, c.b, c.c), c.total);
  // 100 seconds is under 120, damage 0 is under 1 and the dress count is 3, so all three parts are
  // S.
  EXPECT_EQ(row->GetTotalRank(100.0f, 0, 3, 1), R::S);
  EXPECT_EQ(row->GetTotalRank(999.0f, 999, 1, 0), R::S);  // the tutorial is always S
}

TEST_F(AreaMissionTest, RankBonus) {
  EXPECT_EQ(row->GetRankBonus(ClearRank::S), 300);
  EXPECT_EQ(row->GetRankBonus(ClearRank::A), 200);
  EXPECT_EQ(row->GetRankBonus(ClearRank::B), 100);
  // Only S, A and B have a bonus in the row; the other ranks pay 0.
  EXPECT_EQ(row->GetRankBonus(ClearRank::C), 0);
  EXPECT_EQ(row->GetRankBonus(ClearRank::None), 0);
}

}  // namespace
}  // namespace pomra
