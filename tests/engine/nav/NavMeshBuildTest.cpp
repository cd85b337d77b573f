/*
 * Checks what the builder makes of its input, both directly through NavMeshBuilder::Build and
 * through NavWorld, which holds the mesh for queries and agents. Good input is judged by the
 * mesh's bounds, its triangle area and the points that can be sampled or reached. Bad geometry and
 * bad settings must give a report that is not ok, with error text that points to the cause. In a
 * world, a failed build must also take away the mesh that was there before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavTestScene.h"
#include "engine/nav/NavMesh.h"

using namespace engine;
using namespace navtest;

TEST(NavMeshBuild, WalledFloorGivesAMeshInsideTheWalls) {
  NavMesh mesh;
  const NavBuildReport r = NavMeshBuilder::Build(WalledFloor(), {}, mesh);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_GT(r.polygonCount, 0);
  // Walls are 0.5 thick and the agent radius keeps another 0.3 off them; rasterising the
  // wall faces may take up one more cell.
  const float inner = kHalfX - 2 * kWallHalf - NavMeshSettings{}.agentRadius;
  // With a radius of 0.3, inner is 5.5 - 0.5 - 0.3 = 4.7, so the edge must lie between 4.59 and
  // 4.71: a cell may be lost, but next to nothing gained.
  EXPECT_LE(r.boundsMax.x, inner + 0.01f);
  EXPECT_GE(r.boundsMax.x, inner - 0.11f);
  EXPECT_GE(r.boundsMin.x, -inner - 0.01f);
  EXPECT_LE(r.boundsMin.x, -inner + 0.11f);

  const std::vector<Vector3> tris = mesh.DebugTriangles();
  ASSERT_EQ(tris.size() % 3, 0u);
  float area = 0;
  for (size_t i = 0; i < tris.size(); i += 3) {
    EXPECT_NEAR(tris[i].y, 0, 0.06f);
    area += Vector3::Cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]).magnitude() * 0.5f;
  }
  // The walkable area is the inner rectangle, give or take a cell along each edge.
  const float innerZ = kHalfZ - 2 * kWallHalf - NavMeshSettings{}.agentRadius;
  // Half extents of 4.7 and 8.2 give 4 * 4.7 * 8.2 = 154.16; the tolerance is the perimeter of
  // 51.6 times 0.1, about 5.2.
  EXPECT_NEAR(area, 4 * inner * innerZ, 2 * (inner + innerZ) * 2 * 0.1f);
}

TEST(NavMeshBuild, CorridorOfOneUnitStaysOpen) {
  NavBuildInput in = WalledFloor();
  // The agent radius takes 0.3 from each side of the door, which leaves a strip only 0.4 wide to
  // keep open.
  AddDividerWithDoor(in, 0, 1.0f);
  NavWorld world;
  ASSERT_TRUE(world.Build(in).ok);
  const NavPath p = world.FindPath({0, 0, -5}, {0, 0, 5});
  EXPECT_EQ(p.status, NavStatus::Ok);
  const NavAgentId a = world.CreateAgent({.position = {-3, 0, -5}});
  world.SetDestination(a, {3, 0, 5});
  RunFor(world, 8);
  EXPECT_LT(PlanarDistance(world.position(a), {3, 0, 5}), 0.3f);
}

TEST(NavMeshBuild, RebuildReplacesAndClearRemoves) {
  NavWorld world;
  NavBuildInput small;
  small.AddFloorRect("small", 0, 0, 3, 3);
  ASSERT_TRUE(world.Build(small).ok);
  EXPECT_EQ(world.SamplePosition({10, 0, 10}, 0.5f).status, NavStatus::NotFound);

  NavBuildInput moved;
  moved.AddFloorRect("moved", 8, 8, 12, 12);
  ASSERT_TRUE(world.Build(moved).ok);
  EXPECT_EQ(world.SamplePosition({10, 0, 10}, 0.5f).status, NavStatus::Ok);
  EXPECT_EQ(world.SamplePosition({1.5f, 0, 1.5f}, 0.5f).status, NavStatus::NotFound);

  world.Clear();
  EXPECT_FALSE(world.hasMesh());
  // NoMesh is kept apart from NotFound, which means that a mesh exists but has nothing near
  // enough.
  EXPECT_EQ(world.SamplePosition({10, 0, 10}, 0.5f).status, NavStatus::NoMesh);
  EXPECT_EQ(world.FindPath({9, 0, 9}, {11, 0, 11}).status, NavStatus::NoMesh);
}

TEST(NavMeshBuild, SteepTrianglesAreNotWalkableWhateverTheWinding) {
  NavBuildInput in;
  // Floor wound clockwise seen from above: still floor.
  in.AddWalkable("flipped floor", {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, {0, 1, 2, 0, 2, 3});
  // A 60 degree ramp beside it.
  const float h = 4 * std::tan(60 * Mathf::Deg2Rad);
  in.AddWalkable("ramp", {{6, 0, 0}, {6, 0, 4}, {10, h, 4}, {10, h, 0}}, {0, 1, 2, 0, 2, 3});
  NavWorld world;
  ASSERT_TRUE(world.Build(in).ok);
  EXPECT_EQ(world.SamplePosition({2, 0, 2}, 0.3f).status, NavStatus::Ok);
  // The probe is the middle of the ramp's own surface, at height 3.46, so NotFound means that no
  // walkable polygon was made there, not that the point was too far off.
  EXPECT_EQ(world.SamplePosition({8, h / 2, 2}, 0.3f).status, NavStatus::NotFound);
}

struct BadInputCase {
  const char* label;
  NavInputMesh mesh;
  const char* expected;  // part of the error text
};
// GoogleTest finds this overload by argument type and prints the label instead of the raw bytes of
// the case.
void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.label; }

class NavMeshBadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(NavMeshBadInput, FailsNamingTheMeshAndField) {
  const BadInputCase& c = GetParam();
  NavBuildInput in;
  // A valid floor goes in first, so the failure can't come from having nothing walkable.
  in.AddFloorRect("good floor", 0, 0, 4, 4);
  if (c.mesh.walkable)
    in.AddWalkable(c.mesh.name, c.mesh.vertices, c.mesh.indices);
  else
    in.AddObstacle(c.mesh.name, c.mesh.vertices, c.mesh.indices);
  NavMesh mesh;
  const NavBuildReport r = NavMeshBuilder::Build(in, {}, mesh);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(c.mesh.name), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  EXPECT_TRUE(mesh.empty());
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The label becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBadInput,
    ::testing::Values(
        BadInputCase{"index", {"floors/a.glb", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {0, 1, 7}, true}, "indices[2] = 7"},
        BadInputCase{"count", {"floors/b.glb", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {0, 1}, true}, "multiple of 3"},
        BadInputCase{"nan", {"props/box.glb", {{0, 0, 0}, {kNaN, 0, 0}, {1, 0, 1}}, {0, 1, 2}, false}, "vertices[1]"}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(NavMeshBuild, NothingWalkableIsAnError) {
  NavBuildInput in;
  in.AddObstacleBox("crate", {{0, 0.5f, 0}, {1, 0.5f, 1}});
  NavMesh mesh;
  const NavBuildReport r = NavMeshBuilder::Build(in, {}, mesh);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no walkable"), std::string::npos) << r.error;
}

TEST(NavMeshBuild, FailedBuildLeavesWorldWithoutMesh) {
  NavWorld world;
  ASSERT_TRUE(world.Build(WalledFloor()).ok);
  NavBuildInput bad;
  bad.AddWalkable("broken", {{0, 0, 0}}, {0, 0, 3});
  // Index 3 is out of range for a single vertex.
  EXPECT_FALSE(world.Build(bad).ok);
  EXPECT_FALSE(world.hasMesh());
}

TEST(NavMeshBuild, ZeroDetailSampleDistanceStillBuilds) {
  NavMeshSettings s;
  s.detailSampleDistance = 0;  // Recast itself loops on this; the builder must not pass it on
  NavMesh mesh;
  const NavBuildReport r = NavMeshBuilder::Build(WalledFloor(), s, mesh);
  ASSERT_TRUE(r.ok) << r.error;
}

TEST(NavMeshBuild, BadSettingsAreNamed) {
  struct Case {
    NavMeshSettings settings;
    const char* expected;
  };
  NavMeshSettings zeroCell, hugeGrid, fatAgent;
  zeroCell.cellSize = 0;
  // At this cell size the 11 x 18 floor would need 22000 by 36000 cells.
  hugeGrid.cellSize = 0.0005f;
  // A radius of 6 exceeds the floor's half width of 5.5, so no spot is far enough from the walls.
  fatAgent.agentRadius = 6;
  for (const Case& c : {Case{zeroCell, "cellSize"}, Case{hugeGrid, "too large"}, Case{fatAgent, "nothing walkable"}}) {
    NavMesh mesh;
    const NavBuildReport r = NavMeshBuilder::Build(WalledFloor(), c.settings, mesh);
    EXPECT_FALSE(r.ok) << c.expected;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  }
}
