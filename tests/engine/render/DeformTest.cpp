/*
 * Checks on the GPU that bone matrices and morph weights displace vertices while the item's own
 * matrix stays at identity. Three meshes made from the same box go through one loop of submit,
 * render and read back, which probes the pixel where the box should arrive and the one where it
 * started. A last frame then draws the morph mesh with no weights given.
 */
#include "tests/engine/render/SceneHelpers.h"

namespace engine::testing {
namespace {

using Deform = GlTest;

// Every deformation moves the same box 2 units to the right.
TEST_F(Deform, SkinningAndBlendShapesMoveTheMesh) {
  MeshData skinned = BoxMesh({1, 1, 1});
  // Joint 0 keeps the identity matrix in the bones below, so a box that followed joint 0 by
  // mistake would stay at the origin.
  BindAll(skinned, 1);
  ASSERT_TRUE(skinned.skinned());
  // A quarter to each of four joints: an influence left out leaves the box short of the mark.
  MeshData shared = BoxMesh({1, 1, 1});
  shared.joints.assign(shared.vertexCount(), {1, 2, 3, 4});
  shared.weights.assign(shared.vertexCount(), {0.25f, 0.25f, 0.25f, 0.25f});

  MeshData morphed = BoxMesh({1, 1, 1});
  // This target moves nothing and gets weight 0, the next one gets weight 1; weights paired with
  // the wrong targets would leave the box at rest.
  morphed.morphTargets.push_back({"unused", std::vector<Vector3>(morphed.vertexCount()), {}});
  morphed.morphTargets.push_back({"shift", std::vector<Vector3>(morphed.vertexCount(), {2, 0, 0}), {}});

  MaterialHandle white = r->CreateMaterial(Flat(Color::white()));
  const Matrix4x4 shift = Matrix4x4::TRS({2, 0, 0}, {}, Vector3::one());
  const Matrix4x4 bones[5] = {Matrix4x4::identity(), shift, shift, shift, shift};
  const float weights[2] = {0.0f, 1.0f};
  std::string error;
  MeshHandle skinMesh = r->CreateMesh(skinned, &error), morphMesh = r->CreateMesh(morphed, &error);
  MeshHandle sharedMesh = r->CreateMesh(shared, &error);
  ASSERT_TRUE(skinMesh.valid() && morphMesh.valid() && sharedMesh.valid()) << error;

  const CameraDef cam = FrontCamera();
  const Vector3 moved = PixelOf(cam, {2, 0, 0}), rest = PixelOf(cam, {0, 0, 0});
  struct Case {
    const char* name;
    DrawItem item;
  };
  const Case cases[] = {
      {"skin", {skinMesh, white, Matrix4x4::identity(), 0, bones}},
      {"skin of four joints", {sharedMesh, white, Matrix4x4::identity(), 0, bones}},
      {"morph", {morphMesh, white, Matrix4x4::identity(), 0, {}, weights}},
  };
  for (const Case& c : cases) {
    r->BeginFrame();
    r->Submit(c.item);
    r->RenderCamera(cam);
    Image img = r->ReadPixels();
    EXPECT_EQ(Brightness(img.at(static_cast<int>(moved.x), static_cast<int>(moved.y))), 255) << c.name;
    // A box one unit wide centred on x = 2 covers 1.5 to 2.5, so the origin has to show plain
    // background.
    EXPECT_EQ(Brightness(img.at(static_cast<int>(rest.x), static_cast<int>(rest.y))), 0) << c.name;
  }

  // Back to rest: weights dropped to zero must undo the mix.
  r->BeginFrame();
  r->Submit({morphMesh, white, Matrix4x4::identity()});
  r->RenderCamera(cam);
  EXPECT_EQ(Brightness(r->ReadPixels().at(static_cast<int>(rest.x), static_cast<int>(rest.y))), 255);
}

}  // namespace
}  // namespace engine::testing
