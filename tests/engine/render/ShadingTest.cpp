#include <algorithm>
#include <cstdlib>

#include "tests/engine/render/SceneHelpers.h"

namespace engine::testing {
namespace {

using Shading = GlTest;

// The largest difference of any channel of any pixel.
int LargestDifference(const Image& a, const Image& b) {
  int most = 0;
  for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
    most = std::max(most, std::abs(a.pixels[i] - b.pixels[i]));
  return most;
}

// Meshes with one normal per face have their toon bands found per vertex;
// a skinned draw (its normals move with the bones) is always lit per pixel.
// The same mesh drawn both ways, skinned by a bone that stays put, must give
// the same picture: for a box, whose faces fall in different bands, because
// its bands are the faces' own; for a sphere, because it is never taken for
// flat (per vertex its hard band edges would blur across the triangles).
TEST_F(Shading, FacesLitPerVertexLookAsLitPerPixel) {
  const Matrix4x4 stay[1] = {Matrix4x4::identity()};
  MaterialDef toon = Flat({0.9f, 0.6f, 0.4f}, true);
  toon.rampSteps = 3;
  const MaterialHandle lit = r->CreateMaterial(toon);
  const CameraDef cam = StageCamera();
  const struct {
    const char* name;
    MeshData mesh;
    bool lamp;
  } cases[] = {
      {"box", BoxMesh({2, 2, 2}), false},
      {"box by a lamp", BoxMesh({2, 2, 2}), true},
      {"sphere", SphereMesh(1.5f), false},
      {"sphere by a lamp", SphereMesh(1.5f), true},
  };
  for (const auto& c : cases) {
    MeshData bound = c.mesh;
    BindAll(bound, 0);
    const MeshHandle rigid = r->CreateMesh(c.mesh), skinned = r->CreateMesh(bound);
    auto draw = [&](MeshHandle mesh, std::span<const Matrix4x4> bones) {
      r->BeginFrame();
      r->SetDirectionalLight({});
      if (c.lamp) r->AddPointLight({{1.5f, 1.5f, -1.5f}, {0.55f, 0.85f, 1, 1}, 4, 1.2f});
      r->Submit({mesh, lit, Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(20, 35, 0), Vector3::one()), 0, bones});
      r->RenderCamera(cam);
      return r->ReadPixels();
    };
    const Image perVertex = draw(rigid, {}), perPixel = draw(skinned, stay);
    // One step of rounding where a face's value is interpolated between its corners.
    EXPECT_LE(LargestDifference(perVertex, perPixel), 1) << c.name;
  }
}

}  // namespace
}  // namespace engine::testing
