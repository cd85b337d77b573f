// Reading glTF written by other tools: a hand-made file with a right-handed
// counter-clockwise triangle, no normals and a turned node.

#include <gtest/gtest.h>

#include "engine/model/Gltf.h"
#include "tests/engine/model/GltfFixture.h"
#include "tests/engine/model/TempDir.h"

namespace {

using namespace engine;
using model_test::TempDir;
using model_test::TriangleGltf;

TEST(GltfImport, MirrorsXAndKeepsTheFrontFace) {
  TempDir dir;
  const std::string path = dir.File("tri.gltf");
  model_test::WriteText(path, TriangleGltf());
  const ModelLoadResult r = LoadGltf(path);
  ASSERT_TRUE(r.ok()) << r.error;
  const MeshData& m = r.model.meshes.at(0);
  EXPECT_EQ(m.positions[1], Vector3(-1, 0, 0));
  // Still facing +z (towards the viewer in front), now clockwise in the engine's space.
  const Vector3 n = Vector3::Cross(m.positions[m.indices[1]] - m.positions[m.indices[0]],
                                   m.positions[m.indices[2]] - m.positions[m.indices[0]]);
  EXPECT_GT(n.z, 0.0f);
  ASSERT_EQ(m.normals.size(), 3u) << "missing normals are computed";
  EXPECT_NEAR(m.normals[0].z, 1.0f, 1e-5f);
  EXPECT_EQ(r.model.name, "tri");
}

TEST(GltfImport, MirrorsNodeRotationAndTranslation) {
  TempDir dir;
  const std::string path = dir.File("turned.gltf");
  // glTF: 90 degrees about +y, right-handed: +x turns to -z.
  model_test::WriteText(path, TriangleGltf(R"(,"translation":[2,0,0],"rotation":[0,0.70710678,0,0.70710678])"));
  const ModelLoadResult r = LoadGltf(path);
  ASSERT_TRUE(r.ok()) << r.error;
  const NodeData& n = r.model.nodes.at(0);
  EXPECT_EQ(n.position, Vector3(-2, 0, 0));
  // Mirrored: the engine's -x (glTF's +x) must turn to -z as well.
  const Vector3 v = n.rotation * Vector3(-1, 0, 0);
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, -1.0f, 1e-5f);
}

TEST(GltfImport, DecomposesNodeMatrix) {
  TempDir dir;
  const std::string path = dir.File("matrix.gltf");
  // Column-major: scale 2 on x, translation (1, 2, 3).
  model_test::WriteText(path, TriangleGltf(R"(,"matrix":[2,0,0,0, 0,1,0,0, 0,0,1,0, 1,2,3,1])"));
  const ModelLoadResult r = LoadGltf(path);
  ASSERT_TRUE(r.ok()) << r.error;
  const NodeData& n = r.model.nodes.at(0);
  EXPECT_EQ(n.position, Vector3(-1, 2, 3));
  EXPECT_NEAR(n.scale.x, 2.0f, 1e-5f);
  EXPECT_LT(Quaternion::Angle(n.rotation, Quaternion::identity()), 0.01f);
}

TEST(GltfImport, MultiPrimitiveMeshBecomesChildNodes) {
  TempDir dir;
  const std::string path = dir.File("two.gltf");
  std::string text = TriangleGltf();
  const std::string prim = R"({"attributes":{"POSITION":0},"indices":1})";
  text.replace(text.find(prim), prim.size(), prim + "," + prim);
  model_test::WriteText(path, text);
  const ModelLoadResult r = LoadGltf(path);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.model.meshes.size(), 2u);
  ASSERT_EQ(r.model.nodes.size(), 2u);
  EXPECT_EQ(r.model.nodes[1].parent, 0);
  EXPECT_EQ(r.model.nodes[1].mesh, 1);
}

}  // namespace
