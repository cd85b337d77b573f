/*
 * Runs the mesh validator on data built by hand, where an empty string means the mesh is accepted.
 * Each refusal case starts from a fresh valid triangle and spoils one aspect of it, so the message
 * can be tied to that fault. The text must name both the mesh and the stream at fault.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/MeshCheck.h"

namespace engine {
namespace {

MeshData Triangle() {
  MeshData m;
  m.name = "tri";
  m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  m.indices = {0, 1, 2};
  return m;
}

TEST(MeshCheck, AcceptsAMinimalAndAFullMesh) {
  EXPECT_EQ(CheckMeshData(Triangle()), "");
  MeshData full = Triangle();
  full.uvs.assign(3, {});
  full.colors.assign(3, Color::white());
  // Joint index 63 is the highest accepted, and 64 is refused in the cases below. The empty last
  // list of the morph target shows that its second set of deltas may be left out.
  full.joints.assign(3, {0, 1, 2, 63});
  full.weights.assign(3, {0.25f, 0.25f, 0.25f, 0.25f});
  full.morphTargets.push_back({"blink", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {}});
  EXPECT_EQ(CheckMeshData(full), "");
}

// A failed expectation prints `what`, since all cases share one loop.
struct BadCase {
  const char* what;
  std::function<void(MeshData&)> breakIt;
  const char* mustMention;
};

TEST(MeshCheck, NamesTheMeshAndTheBrokenStream) {
  const BadCase cases[] = {
      {"no vertices", [](MeshData& m) { m.positions.clear(); }, "positions"},
      {"ragged indices", [](MeshData& m) { m.indices.push_back(0); }, "indices"},
      {"index out of range", [](MeshData& m) { m.indices[2] = 3; }, "indices[2]"},
      {"short normals", [](MeshData& m) { m.normals.pop_back(); }, "normals"},
      {"short uvs", [](MeshData& m) { m.uvs.assign(2, {}); }, "uvs"},
      {"joints without weights",
       [](MeshData& m) {
         m.joints.assign(3, {0, 0, 0, 0});
       },
       "weights"},
      {"bone past the limit",
       [](MeshData& m) {
         m.joints.assign(3, {0, 0, 0, 0});
         m.weights.assign(3, {1, 0, 0, 0});
         m.joints[1][2] = 64;
       },
       "joints[1]"},
      {"outline split past the triangles",
       [](MeshData& m) {
         // The triangle mesh has one triangle, so one surface-only plus one outline-only makes two
         // and exceeds it. Neither count is too large alone.
         m.surfaceOnlyTriangles = 1;
         m.outlineOnlyTriangles = 1;
       },
       "outline-only"},
      {"short morph deltas",
       [](MeshData& m) {
         // One delta is given for three vertices. The message must name the target as well as the
         // stream, because a mesh can hold several targets.
         m.morphTargets.push_back({"smile", {{0, 0, 0}}, {}});
       },
       "'smile'.positionDeltas"},
  };
  for (const BadCase& c : cases) {
    MeshData m = Triangle();
    c.breakIt(m);
    const std::string e = CheckMeshData(m);
    EXPECT_NE(e.find("mesh 'tri'"), std::string::npos) << c.what << ": " << e;
    EXPECT_NE(e.find(c.mustMention), std::string::npos) << c.what << ": " << e;
  }
}

}  // namespace
}  // namespace engine
