// Sprites drawn from a folder's atlas page, the fallback to their own
// pictures when the index is broken, and what UI drawing keeps between frames.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/ui/CanvasDrawFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/PngWrite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTextures.h"
#include "tests/TestTempDir.h"

namespace engine::ui::testing {
namespace {

namespace fs = std::filesystem;

engine::Image Solid(int w, int h, Color c) {
  engine::Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (size_t i = 0; i < img.pixels.size(); i += 4) {
    img.pixels[i] = static_cast<uint8_t>(c.r * 255), img.pixels[i + 1] = static_cast<uint8_t>(c.g * 255);
    img.pixels[i + 2] = static_cast<uint8_t>(c.b * 255), img.pixels[i + 3] = 255;
  }
  return img;
}

// Pics/red and Pics/blue, 4 x 2 each, by themselves and side by side in one
// 16 x 8 page (each ringed by 2 pixels of its own colour).
class UiAtlas : public CanvasDraw {
 protected:
  void SetUp() override {
    CanvasDraw::SetUp();
    if (IsSkipped()) return;
    root_ = pomra::testing::TestTempPath(std::string("pomra_ui_atlas_") +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "Pics");
    savedRoots_ = Resources::Roots();
    Resources::SetRoots({root_.string()});
    UiTextures::Clear();
    ASSERT_TRUE(WritePngFast((root_ / "Pics/red.png").string(), Solid(4, 2, Color::red())));
    ASSERT_TRUE(WritePngFast((root_ / "Pics/blue.png").string(), Solid(4, 2, Color::blue())));
    engine::Image page = Solid(16, 8, Color::red());
    for (int y = 0; y < 8; ++y)
      for (int x = 8; x < 16; ++x) std::copy_n(Solid(1, 1, Color::blue()).pixels.data(), 4, &page.pixels[(y * 16 + x) * 4]);
    ASSERT_TRUE(WritePngFast((root_ / "Pics/atlas_0.png").string(), page));
  }
  void TearDown() override {
    Resources::SetRoots(savedRoots_);
    UiTextures::Clear();
    fs::remove_all(root_);
    CanvasDraw::TearDown();
  }
  void WriteIndex(const std::string& text) {
    std::ofstream(root_ / "Pics/atlas.json") << text;
    UiTextures::Clear();
  }
  static constexpr const char* kGoodIndex =
      R"({"pages": ["Pics/atlas_0"], "sprites": {"Pics/red": [0, 2, 2, 4, 2], "Pics/blue": [0, 10, 2, 4, 2]}})";

  // The two sprites side by side, 200 x 100 each; the picture drawn and its draw count.
  engine::Image DrawBoth(int* draws) {
    Canvas* c = MakeCanvas();
    c->referenceResolution = {540, 960};  // canvas units are target pixels
    for (int i = 0; i < 2; ++i) {
      auto* image = MakeRect(c, "Sprite", {0, 1}, {0, 1}, {200, 100}, {150.0f + 250.0f * i, -100}, {0.5f, 0.5f})
                        ->gameObject()
                        ->AddComponent<Image>();
      image->sprite = i == 0 ? "Pics/red" : "Pics/blue";
    }
    RenderTargetHandle target = r->CreateRenderTarget(540, 960);
    r->BeginFrame();
    DrawCanvases(*r);
    r->RenderUi(target);
    *draws = r->Stats().drawCalls;
    engine::Image picture = r->ReadPixels(target);
    r->DestroyRenderTarget(target);
    return picture;
  }

  fs::path root_;
  std::vector<std::string> savedRoots_;
};

TEST_F(UiAtlas, SpritesOfOnePageShareADrawAndKeepTheirOwnPixelsAndSize) {
  WriteIndex(kGoodIndex);
  EXPECT_EQ(UiTextures::SizeOf("Pics/red"), Vector2(4, 2)) << "the sprite's size, not its page's";
  const UiSprite red = UiTextures::Sprite(*r, "Pics/red"), blue = UiTextures::Sprite(*r, "Pics/blue");
  EXPECT_TRUE(red.texture == blue.texture);
  EXPECT_EQ(red.uv, Vector4(2 / 16.0f, 2 / 8.0f, 6 / 16.0f, 4 / 8.0f));
  int draws = 0;
  const engine::Image picture = DrawBoth(&draws);
  EXPECT_EQ(draws, 1);
  // Edges included: filtering at a sprite's border sees only its own colour.
  for (int x : {52, 150, 248}) EXPECT_EQ(picture.ColorAt(x, 100), Color::red()) << x;
  for (int x : {302, 400, 498}) EXPECT_EQ(picture.ColorAt(x, 100), Color::blue()) << x;
}

// A broken index loses nothing: every sprite it lists is drawn from its own
// picture, and the error names the file and the field.
TEST_F(UiAtlas, ABrokenIndexIsSaidOnceAndItsSpritesDrawFromTheirOwnPictures) {
  struct Case {
    const char* name;
    std::string index;
    const char* said;
  };
  const Case cases[] = {
      {"not JSON", "{\"pages\": [", "atlas.json"},
      {"a page it does not have", R"({"pages": ["Pics/atlas_0"], "sprites": {"Pics/red": [1, 2, 2, 4, 2]}})",
       "sprites.Pics/red: page 1"},
      {"no size", R"({"pages": ["Pics/atlas_0"], "sprites": {"Pics/red": [0, 2, 2, 0, 2]}})", "sprites.Pics/red"},
      {"a number short", R"({"pages": ["Pics/atlas_0"], "sprites": {"Pics/red": [0, 2, 2, 4]}})", "sprites"},
      {"past its page", R"({"pages": ["Pics/atlas_0"], "sprites": {"Pics/red": [0, 14, 2, 4, 2]}})",
       "runs past its page"},
  };
  for (const Case& c : cases) {
    WriteIndex(c.index);
    LogCapture log;
    int draws = 0;
    const engine::Image picture = DrawBoth(&draws);
    EXPECT_EQ(picture.ColorAt(150, 100), Color::red()) << c.name;
    EXPECT_EQ(picture.ColorAt(400, 100), Color::blue()) << c.name;
    EXPECT_EQ(draws, 2) << c.name;
    EXPECT_TRUE(log.Contains(c.said)) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
    Application::Reset();
  }
}

// What drawing keeps between frames follows the graphic: a Mask or Outline
// added or removed, or a new sprite path, shows from the next frame on.
TEST_F(UiAtlas, KeptLookUpsFollowComponentsAndPathsAsTheyChange) {
  WriteIndex(kGoodIndex);
  Canvas* c = MakeCanvas();
  c->referenceResolution = {540, 960};
  RectTransform* rt = MakeRect(c, "Sprite", {0, 1}, {0, 1}, {200, 100}, {150, -100});
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->sprite = "Pics/red";
  auto frame = [&](int x, int y) {
    RenderTargetHandle target = r->CreateRenderTarget(540, 960);  // clear
    r->BeginFrame();
    DrawCanvases(*r);
    r->RenderUi(target);
    const Color seen = r->ReadPixels(target).ColorAt(x, y);
    r->DestroyRenderTarget(target);
    return seen;
  };
  EXPECT_EQ(frame(150, 100), Color::red());
  auto* mask = rt->gameObject()->AddComponent<Mask>();
  mask->showMaskGraphic = false;
  EXPECT_EQ(frame(150, 100).a, 0.0f) << "a mask that hides its graphic";
  World::Get().Destroy(mask);
  EXPECT_EQ(frame(150, 100), Color::red()) << "the mask gone";
  auto* outline = rt->gameObject()->AddComponent<Outline>();
  outline->effectColor = Color::white();
  outline->effectDistance = {20, -20};
  EXPECT_EQ(frame(150 + 105, 100 + 5), Color::red()) << "the outline's copy beside it";
  World::Get().Destroy(outline);
  EXPECT_EQ(frame(150 + 105, 100 + 5).a, 0.0f) << "the outline gone";
  image->sprite = "Pics/blue";
  EXPECT_EQ(frame(150, 100), Color::blue()) << "a new path";
}

}  // namespace
}  // namespace engine::ui::testing
