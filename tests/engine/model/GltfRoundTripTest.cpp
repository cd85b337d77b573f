// Saving and loading back must give the same model, and the file itself must
// hold glTF's right-handed data (x mirrored, winding reversed).

#include <gtest/gtest.h>

#include "engine/model/Gltf.h"
#include "tests/engine/model/TempDir.h"
#include "tools/modelgen/Catalogue.h"

namespace {

using namespace engine;
using model_test::TempDir;

// Saves models, loads them back and compares them field by field: the generated body in both file
// formats, a hand-built material and node, and the brick wall. Names, indices and joints must
// match exactly, while positions and other vectors go through ExpectNear, which allows a small
// rounding error on each axis. A round trip cannot show that the file itself is mirrored, since a
// writer and reader that both left the step out would still agree; the last test therefore looks
// at the file's text.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The parameter is the file extension, the only difference between the two runs.
class BodyRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(BodyRoundTrip, KeepsNodesMeshesMorphsMaterialsAndSkin) {
  TempDir dir;
  const ModelData original = modelgen::BuildBody(0);
  const std::string path = dir.File(std::string("body0000") + GetParam());
  ASSERT_EQ(SaveGltf(original, path), "");
  const ModelLoadResult loaded = LoadGltf(path);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const ModelData& m = loaded.model;

  // The counts are asserted before each loop because the loops index both models with one counter.
  ASSERT_EQ(m.nodes.size(), original.nodes.size());
  for (size_t i = 0; i < m.nodes.size(); ++i) {
    EXPECT_EQ(m.nodes[i].name, original.nodes[i].name);
    EXPECT_EQ(m.nodes[i].parent, original.nodes[i].parent);
    // Meshes and skins are compared by index, so their lists must come back in the same order too.
    EXPECT_EQ(m.nodes[i].mesh, original.nodes[i].mesh);
    EXPECT_EQ(m.nodes[i].skin, original.nodes[i].skin);
    ExpectNear(m.nodes[i].position, original.nodes[i].position);
  }
  ASSERT_EQ(m.meshes.size(), original.meshes.size());
  for (size_t i = 0; i < m.meshes.size(); ++i) {
    const MeshData& a = m.meshes[i];
    const MeshData& b = original.meshes[i];
    EXPECT_EQ(a.vertexCount(), b.vertexCount());
    EXPECT_EQ(a.indices, b.indices) << "winding must come back as written";
    EXPECT_EQ(a.joints, b.joints);
    ASSERT_EQ(a.morphTargets.size(), b.morphTargets.size());
    for (size_t t = 0; t < a.morphTargets.size(); ++t) {
      EXPECT_EQ(a.morphTargets[t].name, b.morphTargets[t].name);
      // Every seventh vertex is compared for morphs and every fifth for positions, normals and
      // colours, which keeps the number of checks down; indices and joints above are compared in
      // full.
      for (size_t v = 0; v < a.vertexCount(); v += 7)
        ExpectNear(a.morphTargets[t].positionDeltas[v], b.morphTargets[t].positionDeltas[v]);
    }
    for (size_t v = 0; v < a.vertexCount(); v += 5) {
      ExpectNear(a.positions[v], b.positions[v]);
      ExpectNear(a.normals[v], b.normals[v]);
      EXPECT_EQ(a.colors[v], b.colors[v]);
    }
  }
  ASSERT_EQ(m.materials.size(), original.materials.size());
  for (size_t i = 0; i < m.materials.size(); ++i) {
    EXPECT_EQ(m.materials[i].name, original.materials[i].name);
    EXPECT_EQ(m.materials[i].baseColor, original.materials[i].baseColor);
    EXPECT_FLOAT_EQ(m.materials[i].lineWidth, original.materials[i].lineWidth);
    EXPECT_EQ(m.materials[i].lineColor, original.materials[i].lineColor);
    EXPECT_EQ(m.materials[i].toon, original.materials[i].toon);
  }
  ASSERT_EQ(m.skins.size(), 1u);
  EXPECT_EQ(m.skins[0].joints, original.skins[0].joints);
  // The matrices are paired with joints by position, so a change in the order of either list would
  // bind vertices to the wrong bones.
  for (size_t j = 0; j < m.skins[0].joints.size(); ++j)
    for (int k = 0; k < 16; ++k)
      EXPECT_NEAR(m.skins[0].inverseBindMatrices[j].m[k], original.skins[0].inverseBindMatrices[j].m[k], 1e-6f);
}

// Adding 1 to the pointer skips the dot, which a test name may not hold: .glb becomes glb.
INSTANTIATE_TEST_SUITE_P(Formats, BodyRoundTrip, ::testing::Values(".glb", ".gltf"),
                         [](const auto& param_info) { return std::string(param_info.param + 1); });

TEST(GltfRoundTrip, KeepsMaterialFlagsTextureAndRotation) {
  TempDir dir;
  ModelData m;
  MaterialData mat;
  mat.name = "glass";
  mat.baseColor = Color(0.2f, 0.4f, 0.6f, 0.5f);
  mat.texture = "Textures/glass.png";
  mat.toon = false;
  mat.lineWidth = 0.0f;
  // The channels differ, so a green of 0.25 read back also shows that it was not swapped with red
  // or blue.
  mat.emissive = Color(0.5f, 0.25f, 0.125f, 1.0f);
  mat.transparent = true;
  mat.doubleSided = true;
  m.materials.push_back(mat);
  NodeData n;
  n.name = "turned";
  n.position = {1, 2, 3};
  // Turning about all three axes makes a wrong sign on any one of them show after the mirroring.
  n.rotation = Quaternion::Euler(10, 70, -20);
  n.scale = {1, 2, 0.5f};
  m.nodes.push_back(n);
  const std::string path = dir.File("flags.glb");
  ASSERT_EQ(SaveGltf(m, path), "");
  const ModelLoadResult r = LoadGltf(path);
  ASSERT_TRUE(r.ok()) << r.error;
  const MaterialData& got = r.model.materials.at(0);
  EXPECT_EQ(got.texture, mat.texture);
  EXPECT_FALSE(got.toon);
  EXPECT_TRUE(got.transparent);
  EXPECT_TRUE(got.doubleSided);
  EXPECT_FLOAT_EQ(got.baseColor.a, 0.5f);
  EXPECT_FLOAT_EQ(got.emissive.g, 0.25f);
  const NodeData& nd = r.model.nodes.at(0);
  // Compared by angle because a quaternion and its negative are the same rotation, and comparing
  // components would reject one of them.
  EXPECT_LT(Quaternion::Angle(nd.rotation, n.rotation), 0.01f);
  ExpectNear(nd.scale, n.scale);
}

// A brick wall outlines its bricks as one block: the triangles left out of
// the hull and those making only the hull come back as written, in order.
TEST(GltfRoundTrip, KeepsWhichTrianglesMakeTheOutline) {
  TempDir dir;
  for (const modelgen::GeneratedModel& g : modelgen::BuildStageModels()) {
    if (g.path != "Models/Stage/WallBrick.glb") continue;
    const MeshData& wall = g.model.meshes.at(0);
    // Both counts must be above zero, or the comparison below could pass with 0 equal to 0 after
    // the split was lost.
    ASSERT_GT(wall.surfaceOnlyTriangles, 0u);
    ASSERT_GT(wall.outlineOnlyTriangles, 0u);
    const std::string path = dir.File("wall.glb");
    ASSERT_EQ(SaveGltf(g.model, path), "");
    const ModelLoadResult r = LoadGltf(path);
    ASSERT_TRUE(r.ok()) << r.error;
    const MeshData& got = r.model.meshes.at(0);
    EXPECT_EQ(got.surfaceOnlyTriangles, wall.surfaceOnlyTriangles);
    EXPECT_EQ(got.outlineOnlyTriangles, wall.outlineOnlyTriangles);
    // The two counts name no triangles themselves, so they still pick the right ones only if the
    // index order is kept.
    EXPECT_EQ(got.indices, wall.indices);
    // Leaving here means the wall was found and compared; the failure after the loop is reached
    // only when no path matched.
    return;
  }
  FAIL() << "no brick wall among the stage models";
}

// The file side of the convention: a translation of (1, 2, 3) in the engine is (-1, 2, 3) in glTF.
TEST(GltfAxes, FileHoldsMirroredTranslation) {
  TempDir dir;
  ModelData m;
  NodeData n;
  n.name = "marker";
  n.position = {1, 2, 3};
  m.nodes.push_back(n);
  // The .gltf form is JSON text, so the stored numbers can be searched directly.
  const std::string path = dir.File("marker.gltf");
  ASSERT_EQ(SaveGltf(m, path), "");
  std::string text = model_test::ReadText(path);
  // Drops spaces and line breaks so that the search does not depend on how the JSON is indented.
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  EXPECT_NE(text.find("\"translation\":[-1.0,2.0,3.0]"), std::string::npos) << text;
}

}  // namespace
