#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Font.h"
#include "tests/engine/GlFixture.h"
#include "tests/engine/render/SceneHelpers.h"

namespace engine::ui::testing {
namespace {

using engine::testing::FrontCamera;

// The atlas goes to the GPU a few rows at a time, as glyphs reach them; what
// a glyph samples there must be what the font rasterised, after its first
// upload, after later glyphs and when the texture is made again.
class FontAtlas : public engine::testing::GlTest {
 protected:
  // The atlas's top-left 540 x `rows` drawn texel for texel over black: each
  // pixel's brightness is the texel's coverage.
  void ExpectGpuMatches(Font& font, const char* step) {
    const int rows = std::min(font.preparedRows(), 960);
    ASSERT_GT(rows, 0) << step;
    const float size = static_cast<float>(Font::kAtlasSize);
    r->BeginFrame();
    CameraDef cam = FrontCamera();
    cam.cullingMask = 0;
    r->RenderCamera(cam);
    r->SubmitSprite({{0, 0, 540, static_cast<float>(rows)}, {0, 0, 540 / size, rows / size}, font.Texture(*r),
                     Color::white()});
    r->RenderUi();
    const Image img = r->ReadPixels();
    int wrong = 0, covered = 0;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < 540; ++x) {
        const int alpha = font.atlasPixels()[(static_cast<size_t>(y) * Font::kAtlasSize + x) * 4 + 3];
        covered += alpha > 0;
        wrong += std::abs(img.at(x, y)[1] - alpha) > 1;
      }
    EXPECT_GT(covered, 0) << step;
    EXPECT_EQ(wrong, 0) << step;
  }
};

TEST_F(FontAtlas, GpuCopyHoldsEveryGlyphsTexels) {
  std::unique_ptr<Font> font = Font::Load(Font::kDefaultPath);
  if (!font) GTEST_SKIP() << "the game font is missing: " << Font::kDefaultPath;
  for (uint32_t cp : {0x307Du, 0x3080u, 0x3089u}) font->Glyph(cp, 48, false);
  ExpectGpuMatches(*font, "first upload");
  for (uint32_t cp : {0x41u, 0x67u, 0x30BFu, 0x30C3u}) font->Glyph(cp, 96, true);
  ExpectGpuMatches(*font, "rows added later");
  r->DestroyTexture(font->Texture(*r));
  font->ForgetTexture();
  ExpectGpuMatches(*font, "texture made again");
  r->DestroyTexture(font->Texture(*r));
}

}  // namespace
}  // namespace engine::ui::testing
