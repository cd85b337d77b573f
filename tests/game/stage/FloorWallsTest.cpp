// A wall block is built without the sides that stand against another block
// (nobody sees them), and with every side that faces anything else: a side
// dropped the wrong way round would open a hole in the wall a player sees.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "tests/game/stage/TerrainOfFloorText.h"

namespace pomra {
namespace {

using Json = nlohmann::ordered_json;

// Suffixes: F the far side (the row above), R the right, N the near, L the left.
constexpr const char* kFloor = R"(floor 1 1 1
ground Grass
walls Stone
size 5 5
layout
|###  |
|#.G. |
|#.#..|
|#..P.|
|##...|
)";

TEST(FloorWalls, EachBlockLeavesOutTheSidesAgainstItsNeighbours) {
  std::map<std::string, std::string> models;  // "column,row" (from 0) -> template
  for (const Json& tile : testing::TerrainGroup(kFloor, "Tiles")) {
    const std::string name = tile["name"];
    if (name.rfind("Tile_", 0) != 0) continue;
    std::string cell = name.substr(5);
    cell[cell.find('_')] = ',';
    models[cell] = tile["template"];
  }
  struct Case {
    const char* cell;
    const char* model;
  };
  const Case cases[] = {
      {"0,0", "Models/Stage/WallStone_RN"},  // a corner: the run goes right and down
      {"1,0", "Models/Stage/WallStone_RL"},
      {"2,0", "Models/Stage/WallStone_L"},   // the end of a run: open on three sides
      {"0,3", "Models/Stage/WallStone_FN"},
      {"0,4", "Models/Stage/WallStone_FR"},
      {"1,4", "Models/Stage/WallStone_L"},
      {"2,2", "Models/Stage/WallStone"},     // alone on the ground: every side shows
  };
  for (const Case& c : cases) EXPECT_EQ(models[c.cell], c.model) << c.cell;
}

}  // namespace
}  // namespace pomra
