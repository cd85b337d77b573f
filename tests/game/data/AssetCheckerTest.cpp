/*
 * Runs the asset checker over the shipped master tables and over copies with one deliberate
 * mistake. The shipped set must pass and report its row counts, and it must also hold the planned
 * chapters, areas and floors. BrokenCopy makes a damaged set in a temporary folder, and the
 * checker must then return 1 and name the table, the row and the field. The damage is a plain text
 * replacement, so these cases depend on the exact spelling and spacing of the shipped files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/Preferences.h"
#include "game/data/AssetChecker.h"
#include "tests/TestTempDir.h"

namespace pomra {
namespace {

namespace fs = std::filesystem;

// Without POMRA_ASSETS the path is relative, so the tests then have to start in the folder that
// holds assets.
std::string AssetsRoot() {
  const char* env = std::getenv("POMRA_ASSETS");
  return env ? env : "assets";
}

TEST(AssetCheckerTest, ShippedTablesPass) {
  std::ostringstream out;
  int rc = CheckAssetsAt(out, AssetsRoot());
  EXPECT_EQ(rc, 0) << out.str();
  // The line break is part of the match, and so is the wording: a table with a single row says "1
  // row", as the next check shows.
  EXPECT_NE(out.str().find("MasterSkill: 41 rows\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("MasterPlayerParams: 1 row\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("MasterTalent: 30 rows\n"), std::string::npos) << out.str();
}

TEST(AssetCheckerTest, ShippedTablesHoldTheDesignedProgression) {
  MasterTables t;
  std::vector<std::string> errors;
  ASSERT_TRUE(t.Load(MasterFileLoader(AssetsRoot()), errors)) << errors.front();
  // Chapter 0 is the tutorial with its single area; chapters 1 to 3 have three areas each.
  EXPECT_EQ(t.stage.GetChapterList(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(t.stage.GetAreaNum(0), 1);
  int tutorial = t.stage.GetMaxFloorNum(0, 1);
  EXPECT_TRUE(tutorial >= 3 && tutorial <= 5) << tutorial;
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(t.stage.GetAreaNum(c), 3);
    for (int a = 1; a <= 3; ++a) {
      int n = t.stage.GetMaxFloorNum(c, a);
      EXPECT_TRUE(n >= 6 && n <= 10) << c << "-" << a;
      // The highest floor number is also the last floor, so an area with 8 floors needs its boss
      // on floor 8.
      EXPECT_TRUE(t.stage.Get(c, a, n)->IsBoss()) << c << "-" << a;
    }
  }
  EXPECT_GE(t.playerParams.NeedExp.GetList().back().Key, 30);
  EXPECT_TRUE(t.homeMessage.Get(0, 0) && t.homeMessage.Get(0, 1));
}

// Copies the shipped tables and replaces one text in one of them.
fs::path BrokenCopy(const std::string& file, const std::string& from, const std::string& to) {
  // The folder carries the running test's name, so two tests do not share a copy. It is emptied
  // first in case an earlier run stopped before its clean-up.
  fs::path root = pomra::testing::TestTempPath(
      "pomra_assets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::remove_all(root);
  fs::create_directories(root / "Master");
  for (const auto& e : fs::directory_iterator(fs::path(AssetsRoot()) / "Master"))
    fs::copy_file(e.path(), root / "Master" / e.path().filename());
  fs::path target = root / "Master" / file;
  std::string text = engine::ReadFile(target.string()).value_or("");
  auto at = text.find(from);
  // If a table was edited and the text is gone, the copy would stay intact, so this reports the
  // stale search text itself.
  EXPECT_NE(at, std::string::npos) << from;
  // Replaces only the first match. The row numbers in the expected messages rest on that: the
  // first startStoryId of 1011 is the one in rows[4].
  if (at != std::string::npos) text.replace(at, from.size(), to);
  EXPECT_TRUE(engine::WriteFileAtomically(target.string(), text));
  return root;
}

TEST(AssetCheckerTest, BrokenReferencesFailNamingFileRowAndField) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* message;
  };
  // The comma after a number belongs to the search text: without it, a skillType of 1 could also
  // match the start of 10 or 17. The mission case edits one table but expects the message from
  // another, because moving the mission to chapter 4 leaves chapter 1 area 1 in MasterStage
  // without one.
  const Case cases[] = {
      {"MasterStage.json", "\"startStoryId\": 1011", "\"startStoryId\": 1999",
       "MasterStage.json: rows[4].startStoryId: story 1999 has no pages"},
      {"MasterHomeMessage.json", "\"motionName\": \"Salute01\"", "\"motionName\": \"Dance01\"",
       "MasterHomeMessage.json: rows[1].motionName: \"Dance01\" has no row"},
      {"MasterCombo.json", "\"skillType1\": 8,", "\"skillType1\": 17,",
       "MasterCombo.json: rows[0].skillType1: 17 is not a skill"},
      {"MasterSkill.json", "{\"skillType\": 47,", "{\"skillType\": 31,",
       "MasterSkill.json: rows[40].skillType: 31 is not a skill"},
      {"MasterAreaMission.json", "{\"chapterId\": 1, \"areaId\": 1,", "{\"chapterId\": 4, \"areaId\": 1,",
       "MasterStage.json: rows[4].areaId: chapter 1 area 1 has no mission"},
      {"MasterPlayerMotionPreset.json", "\"bodyMotion\": 4", "\"bodyMotion\": 9",
       "MasterPlayerMotionPreset.json: rows[3].bodyMotion: 9 is not a body state"},
      {"MasterChapter.json", "\"bgm\": 10", "\"bgm\": 40", "MasterChapter.json: rows[2].bgm: 40 is not a music kind"},
      {"MasterSkill.json", "{\"skillType\": 1,", "{\"skillType\": 0,",
       "MasterSkill.json: rows[1].skillType: duplicate key 0 (HPHeal)"},
      // A row without its key would read as the default key and be reported
      // as some other row's duplicate.
      {"MasterSkill.json", "{\"skillType\": 1, ", "{", "MasterSkill.json: rows[1].skillType: missing"},
      {"MasterStage.json", "\"floor\": 2, ", "", "MasterStage.json: rows[1].floor: missing"},
      {"MasterSkill.json", "{\"skillType\": 1,", "{\"skillType\": 1, \"skillType\": 2,",
       "MasterSkill.json: rows[1]: member 'skillType' given twice"},
  };
  for (const auto& c : cases) {
    fs::path root = BrokenCopy(c.file, c.from, c.to);
    std::ostringstream out;
    EXPECT_EQ(CheckAssetsAt(out, root.string()), 1) << c.message;
    EXPECT_NE(out.str().find(c.message), std::string::npos) << "expected: " << c.message << "\ngot: " << out.str();
    // A failed check must not print row counts, or its output could be taken for that of a pass.
    EXPECT_EQ(out.str().find(" rows\n"), std::string::npos) << "no counts on failure";
    fs::remove_all(root);
  }
}

TEST(AssetCheckerTest, MissingTableIsNamed) {
  // Replaces a brace with itself, which gives an unchanged copy. The damage is the removal of the
  // whole file in the next line.
  fs::path root = BrokenCopy("MasterStory.json", "{", "{");
  fs::remove(root / "Master" / "MasterStory.json");
  std::ostringstream out;
  EXPECT_EQ(CheckAssetsAt(out, root.string()), 1);
  // A missing table is named by its resource path without the .json ending, unlike the row errors
  // above, which give the file name.
  EXPECT_NE(out.str().find("Master/MasterStory: the table asset is missing"), std::string::npos) << out.str();
  fs::remove_all(root);
}

}  // namespace
}  // namespace pomra
