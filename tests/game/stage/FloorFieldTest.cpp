// The field round a floor is laid only where a player can see it: round the
// floor, under its near row (the camera looks in under it) and round ponds
// and pits; under the rest of the floor its tiles and walls hide it, and a
// field there would only be shaded for nothing. A point left bare where the
// camera can see shows the sky through the land.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/game/stage/TerrainOfFloorText.h"

namespace pomra {
namespace {

using Json = nlohmann::ordered_json;

// Cells at x = column - 3 and z = 6 - row; the pond at x -1..0, z 4; the pit at x 0, z 2.
constexpr const char* kFloor = R"(floor 1 1 1
ground Grass
walls Brick
size 7 7
layout
|#######|
|#..G..#|
|#.~~..#|
|#.....#|
|#.. ..#|
|#..P..#|
|#######|
)";

struct Piece {
  float x0, x1, z0, z1, top;
};

std::vector<Piece> FieldPieces() {
  std::vector<Piece> pieces;
  for (const Json& o : testing::TerrainGroup(kFloor, "Scenery")) {
    if (o["name"].get<std::string>().rfind("Field", 0) != 0) continue;
    const Json &p = o["position"], &s = o["scale"];
    const float x = p[0], y = p[1], z = p[2], sx = s[0], sy = s[1], sz = s[2];
    pieces.push_back({x - sx / 2, x + sx / 2, z - sz / 2, z + sz / 2, y + sy / 2});
  }
  return pieces;
}

TEST(FloorField, LiesWhereTheLandShowsAndNotUnderTheHiddenFloor) {
  const std::vector<Piece> pieces = FieldPieces();
  ASSERT_FALSE(pieces.empty());
  for (const Piece& p : pieces) EXPECT_FLOAT_EQ(p.top, pieces[0].top) << "one level, as one field";
  struct Case {
    const char* where;
    float x, z;
    bool covered;
  };
  const Case cases[] = {
      {"before the floor", 0, -3, true},
      {"left of it", -6, 3, true},
      {"right of it", 6, 3, true},
      {"far past it", 0, 20, true},
      {"under the near wall row", 0, 0, true},
      {"under the pond", -0.5f, 4, true},
      {"past the pond's far bank", -0.5f, 5.2f, true},
      {"beside the pond", 1.2f, 4, true},
      {"under the pit", 0, 2, true},
      {"beside the pit", 1.2f, 2, true},
      {"past the pit's far edge", 0, 3.2f, true},
      {"under plain ground", 2, 3, false},
      {"under the ground before the pit", -2, 1, false},
  };
  for (const Case& c : cases) {
    bool covered = false;
    for (const Piece& p : pieces) covered |= c.x >= p.x0 && c.x <= p.x1 && c.z >= p.z0 && c.z <= p.z1;
    EXPECT_EQ(covered, c.covered) << c.where;
  }
}

}  // namespace
}  // namespace pomra
