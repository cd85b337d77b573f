/*
 * Uploads a model with one bad texture and one bad mesh, and checks that the rest still arrives on
 * the GPU, draws, and is released again.
 */
#include "engine/render/ModelUpload.h"
#include "tests/engine/render/SceneHelpers.h"

namespace engine::testing {
namespace {

using ModelUpload = GlTest;

TEST_F(ModelUpload, UploadsWhatIsGoodAndNamesWhatIsNot) {
  ModelData model;
  model.name = "slime";
  model.meshes.push_back(SphereMesh(1));
  model.meshes[0].material = 1;
  MeshData broken = BoxMesh({1, 1, 1});
  broken.name = "lid";
  broken.normals.pop_back();
  model.meshes.push_back(broken);
  model.meshes.push_back(BoxMesh({1, 1, 1}));  // default material
  MaterialData skin;
  skin.name = "skin";
  skin.texture = "Textures/none.png";
  MaterialData body;
  body.name = "body";
  body.baseColor = Color::red();
  model.materials = {skin, body};

  GpuModel gpu = UploadModel(*r, model, "/nonexistent-assets");
  // The list keeps one entry per source mesh, and the refused one holds an invalid handle. Indices
  // into the model therefore still fit the uploaded meshes.
  ASSERT_EQ(gpu.meshes.size(), 3u);
  EXPECT_TRUE(gpu.meshes[0].valid());
  EXPECT_FALSE(gpu.meshes[1].valid());
  ASSERT_EQ(gpu.errors.size(), 2u);
  EXPECT_NE(gpu.errors[0].find("model 'slime': materials[0] 'skin'.texture"), std::string::npos) << gpu.errors[0];
  EXPECT_NE(gpu.errors[0].find("/nonexistent-assets/Textures/none.png"), std::string::npos) << gpu.errors[0];
  EXPECT_NE(gpu.errors[1].find("meshes[1]"), std::string::npos) << gpu.errors[1];
  EXPECT_NE(gpu.errors[1].find("'lid'"), std::string::npos) << gpu.errors[1];

  // MaterialOf takes a mesh index, not a material index: mesh 0 refers to material 1, the red one.
  // Mesh 2 names no material and gets the fallback.
  EXPECT_EQ(r->GetMaterial(gpu.MaterialOf(model, 0))->baseColor, Color::red());
  EXPECT_EQ(gpu.MaterialOf(model, 2), gpu.fallbackMaterial);

  r->Submit({gpu.meshes[0], gpu.MaterialOf(model, 0), Matrix4x4::identity()});
  r->RenderCamera(FrontCamera());
  const Image img = r->ReadPixels();
  const uint8_t* px = img.at(270, 480);
  EXPECT_GT(px[0], px[1] + 60);

  // Copied first, so that the check does not depend on what DestroyModel leaves in `gpu`.
  MeshHandle first = gpu.meshes[0];
  DestroyModel(*r, gpu);
  EXPECT_FALSE(r->IsAlive(first));
}

}  // namespace
}  // namespace engine::testing
