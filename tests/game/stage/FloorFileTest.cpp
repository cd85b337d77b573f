/*
 * Parses floor texts held in strings and checks both the resulting grid and the wording and place
 * of each refusal. One valid floor covers cells, start, goal and placements; a table of broken
 * floors then runs through one parameterised test. The parser learns which kinds exist from a
 * callback, so two made-up choices are enough and no game table is loaded. Text counts lines,
 * columns and cells from 1, while the parsed floor counts cells from 0.
 */
#include "game/stage/FloorFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomra {
namespace {

bool KnownKind(const std::string& kind) { return kind == "EnemySoldier" || kind == "AccelFloor"; }

// The letter a stands in the grid and gets its kind and overrides under "place"; the "at" line
// names a cell by column and row instead.
const char* VALID = R"(# a small floor
floor 1 2 15
ground Sand
size 5 4
layout
|#.G.#|
|#a~.#|
|# .P#|
|#####|
place
a EnemySoldier MAX_HP=90 WAIT_TIME=2.5
at 2 3 AccelFloor
)";

TEST(FloorFile, ReadsTheLayoutAndThePlacements) {
  FloorFile f;
  std::vector<FloorError> errors;
  // The message is evaluated only when the assertion fails, so front() is not called on the empty
  // list of a good parse.
  ASSERT_TRUE(ParseFloorFile(VALID, "Floors/x.floor", KnownKind, f, errors)) << errors.front().text;
  EXPECT_EQ(f.name, "stg001_002_015");
  EXPECT_EQ(f.TerrainName(), "stg001_002_015_terrain");
  EXPECT_EQ(f.ground, "Sand");
  EXPECT_EQ(f.walls, "Stone");  // default
  EXPECT_EQ(f.At(0, 0).kind, FloorCell::Kind::Wall);
  EXPECT_EQ(f.At(2, 1).kind, FloorCell::Kind::Water);
  // A space in the layout is a hole, and the "at" placement below lies on this very cell, so a
  // placement needs no ground.
  EXPECT_EQ(f.At(1, 2).kind, FloorCell::Kind::Hole);
  EXPECT_EQ(f.At(1, 1).kind, FloorCell::Kind::Ground);  // under a placement
  EXPECT_EQ(f.goalCol, 2);
  EXPECT_EQ(f.goalRow, 0);
  EXPECT_EQ(f.startCol, 3);
  EXPECT_EQ(f.startRow, 2);
  // Centred across, the near edge at z = 0, the first row farthest.
  EXPECT_FLOAT_EQ(f.CellX(0), -2.0f);
  // Five columns put column 0 at -(5 - 1) / 2 = -2, and four rows put row 0 at 4 - 1 = 3.
  EXPECT_FLOAT_EQ(f.CellZ(0), 3.0f);
  ASSERT_EQ(f.placements.size(), 2u);
  // The "at" placement comes first although its line follows the letter's; column 2, row 3 in the
  // text becomes 1 and 2 here.
  const FloorPlacement& at = f.placements[0];
  EXPECT_EQ(at.kind, "AccelFloor");
  EXPECT_EQ(at.col, 1);
  EXPECT_EQ(at.row, 2);
  const FloorPlacement& a = f.placements[1];
  EXPECT_EQ(a.kind, "EnemySoldier");
  EXPECT_EQ(a.col, 1);
  EXPECT_EQ(a.row, 1);
  ASSERT_EQ(a.overrides.size(), 2u);
  EXPECT_EQ(a.overrides[1].key, "WAIT_TIME");
  EXPECT_EQ(a.overrides[1].value, "2.5");
}

struct BadFloor {
  const char* name;
  std::string text;
  std::string expected;  // "line:column: " and a part of the message
};

std::string Floor(const std::string& rows, const std::string& place = "") {
  return "floor 0 1 1\nsize 5 3\nlayout\n" + rows + place;
}

class FloorFileErrors : public ::testing::TestWithParam<BadFloor> {};

TEST_P(FloorFileErrors, NameTheFileLineAndColumn) {
  FloorFile f;
  std::vector<FloorError> errors;
  EXPECT_FALSE(ParseFloorFile(GetParam().text, "Floors/bad.floor", KnownKind, f, errors));
  ASSERT_FALSE(errors.empty());
  bool found = false;
  // One fault may raise several errors, so the expected text may be in any of them; the file name
  // is checked on the first.
  for (const FloorError& e : errors) found = found || e.text.find(GetParam().expected) != std::string::npos;
  EXPECT_TRUE(found) << errors.front().text;
  EXPECT_EQ(errors.front().text.rfind("Floors/bad.floor:", 0), 0u) << errors.front().text;
}

// An unknown kind or a bad override is reported where it starts, a value out of range where the
// value starts: after "a EnemySoldier " the key is at column 16, and behind "MAX_HP=" the value is
// at 23. 9223372036854775808 is one more than a signed 64-bit integer holds, and 1e400 is beyond
// the largest double.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloorFileErrors,
    ::testing::Values(
        BadFloor{"UnknownKind", Floor("|#.G.#|\n|#a..#|\n|#.P.#|\n", "place\na EnemyNobody\n"),
                 ":8:3: unknown kind 'EnemyNobody'"},
        BadFloor{"WallOutsideTheGrid", Floor("|#.G.#|\n|#...##|\n|#.P.#|\n"), ":5:7: '#' is outside the grid"},
        BadFloor{"RowOutsideTheGrid", Floor("|#.G.#|\n|#...#|\n|#.P.#|\n|#####|\n"), ":7:1: row 4 is outside the grid"},
        BadFloor{"NoGoal", Floor("|#...#|\n|#...#|\n|#.P.#|\n"), "no goal 'G'"},
        BadFloor{"NoStart", Floor("|#.G.#|\n|#...#|\n|#...#|\n"), "no start point 'P'"},
        BadFloor{"SecondStart", Floor("|#PG.#|\n|#...#|\n|#.P.#|\n"), ":6:4: a second 'P'"},
        BadFloor{"LetterWithoutPlacement", Floor("|#.G.#|\n|#.b.#|\n|#.P.#|\n"), ":5:4: 'b' has no placement line"},
        BadFloor{"UnknownCell", Floor("|#.G.#|\n|#.X.#|\n|#.P.#|\n"), ":5:4: unknown cell 'X'"},
        BadFloor{"BadOverride", Floor("|#.G.#|\n|#a..#|\n|#.P.#|\n", "place\na EnemySoldier MAX_HP\n"),
                 ":8:16: expected a tuning override KEY=VALUE"},
        BadFloor{"OverrideBeyondADouble", Floor("|#.G.#|\n|#a..#|\n|#.P.#|\n", "place\na EnemySoldier MAX_HP=1e400\n"),
                 ":8:23: '1e400' for MAX_HP is out of range"},
        BadFloor{"OverrideIntegerBeyond64Bits",
                 Floor("|#.G.#|\n|#a..#|\n|#.P.#|\n", "place\na EnemySoldier MAX_HP=9223372036854775808\n"),
                 ":8:23: '9223372036854775808' for MAX_HP is out of range"},
        BadFloor{"OverrideNotANumber", Floor("|#.G.#|\n|#a..#|\n|#.P.#|\n", "place\na EnemySoldier WAIT_TIME=nan\n"),
                 ":8:26: 'nan' for WAIT_TIME is out of range"},
        BadFloor{"SecondSize", Floor("|#.G.#|\n|#.P.#|\n|#...#|\n", "size 3 3\n"),
                 ":7:1: a second 'size' line (the first is line 2)"},
        BadFloor{"AtOutsideTheGrid", Floor("|#.G.#|\n|#...#|\n|#.P.#|\n", "at 9 1 AccelFloor\n"),
                 ":7:4: (9, 1) is outside the grid"},
        BadFloor{"TooFewRows", Floor("|#.G.#|\n|#.P.#|\n"), "the layout has 2 rows; size gives 3"},
        BadFloor{"NoFloorLine", "size 3 3\nlayout\n|#G#|\n|#P#|\n|###|\n", "no 'floor CHAPTER AREA STAGE' line"}),
    [](const ::testing::TestParamInfo<BadFloor>& p) { return std::string(p.param.name); });

// One kind for each of the three folders; MovingWall, which is neither an enemy nor a gimmick by
// name, goes to Stage.
TEST(FloorFile, KindsMapToTheirTemplateFolders) {
  EXPECT_EQ(FloorKindTemplate("EnemySoldier"), "Prefabs/Enemy/EnemySoldier");
  EXPECT_EQ(FloorKindTemplate("GimmickAngel"), "Prefabs/Gimmick/GimmickAngel");
  EXPECT_EQ(FloorKindTemplate("MovingWall"), "Prefabs/Stage/MovingWall");
}

}  // namespace
}  // namespace pomra
