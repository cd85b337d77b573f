/*
 * Draws textures through the renderer and reads pixels back, to check that a material's texture
 * offset moves the picture and that an upload changes just its own block. One test draws a quad
 * through a camera, the other a sprite in the UI pass.
 */
#include "tests/engine/render/SceneHelpers.h"

namespace engine::testing {
namespace {

using Textures = GlTest;

// A 4 x 4 quad facing the front camera, uv (0,0) at its top-left.
MeshData FacingQuad() {
  MeshData m;
  m.name = "quad";
  m.positions = {{-2, 2, 0}, {2, 2, 0}, {2, -2, 0}, {-2, -2, 0}};
  m.normals.assign(4, {0, 0, -1});
  m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  AddOutwardTriangle(m, 0, 1, 2, {0, 0, -1});
  AddOutwardTriangle(m, 0, 2, 3, {0, 0, -1});
  return m;
}

TEST_F(Textures, UvTransformScrollsTheTexture) {
  const uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 255};  // left red, right blue
  TextureDef def;
  def.linearFilter = false;
  def.repeat = true;
  MaterialDef mat = Flat(Color::white());
  mat.texture = r->CreateTexture(2, 1, px, def);
  MaterialHandle m = r->CreateMaterial(mat);
  MeshHandle quad = r->CreateMesh(FacingQuad());
  const CameraDef cam = FrontCamera();
  // This point is a quarter of the way across the quad, u = 0.25, in the red texel. The offset of
  // 0.5 set below moves it to 0.75, in the blue one.
  const Vector3 left = PixelOf(cam, {-1, 0, 0});
  auto leftColour = [&] {
    r->BeginFrame();
    r->Submit({quad, m, Matrix4x4::identity()});
    r->RenderCamera(cam);
    Image img = r->ReadPixels();
    const uint8_t* p = img.at(static_cast<int>(left.x), static_cast<int>(left.y));
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  };
  EXPECT_EQ(leftColour(), Color::red());
  ASSERT_TRUE(r->SetColor(m, "_MainTex_ST", {1, 1, 0.5f, 0}));
  EXPECT_EQ(leftColour(), Color::blue());
  EXPECT_EQ(r->GetColor(m, "_MainTex_ST"), Color(1, 1, 0.5f, 0));
}

TEST_F(Textures, UpdateTextureReplacesABlockAndRejectsOutOfBounds) {
  std::vector<uint8_t> black(4 * 4 * 4, 0);
  for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
  TextureHandle tex = r->CreateTexture(4, 4, black.data(), {false, false});
  const std::vector<uint8_t> white(2 * 2 * 4, 255);
  EXPECT_TRUE(r->UpdateTexture(tex, 2, 0, 2, 2, white.data()));  // top-right block
  // Two texels from column 3 would end at 5, past the width of 4.
  EXPECT_FALSE(r->UpdateTexture(tex, 3, 3, 2, 2, white.data()));
  EXPECT_FALSE(r->UpdateTexture(r->TargetTexture({}), 0, 0, 1, 1, white.data()))
      << "render targets are drawn, not uploaded";

  r->RenderCamera(FrontCamera());
  // Each texel covers 100 pixels, so (350, 50) reads texel (3, 0) in the white block and (50, 50)
  // reads (0, 0), still black. (350, 350) reads (3, 3), which would be white had the rejected
  // upload been written in part.
  r->SubmitSprite({{0, 0, 400, 400}, {0, 0, 1, 1}, tex});
  r->RenderUi();
  Image img = r->ReadPixels();
  EXPECT_EQ(Brightness(img.at(350, 50)), 255);
  EXPECT_EQ(Brightness(img.at(50, 50)), 0);
  EXPECT_EQ(Brightness(img.at(350, 350)), 0);
}

}  // namespace
}  // namespace engine::testing
