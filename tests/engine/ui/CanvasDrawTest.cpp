// Drawing through a real renderer into a render target; skipped without GL.
#include <memory>
#include <string>

#include "tests/engine/ui/CanvasDrawFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui::testing {
namespace {

int Brightness(const uint8_t* px) { return (px[0] + px[1] + px[2]) / 3; }

TEST_F(CanvasDraw, ImageAndTextReachTheTarget) {
  Canvas* c = MakeCanvas();
  MakeRect(c, "Back", {0, 0}, {1, 1}, {0, 0})->gameObject()->AddComponent<Image>()->color = Color::black();
  // A red panel in the top-left quarter of the canvas.
  RectTransform* panel = MakeRect(c, "Panel", {0, 0.5f}, {0.5f, 1}, {0, 0});
  panel->gameObject()->AddComponent<Image>()->color = Color::red();
  // White text in the bottom half.
  RectTransform* label = MakeRect(c, "Label", {0, 0}, {1, 0.5f}, {0, 0});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->text = "<b>ステージ</b> 1";
  text->fontSize = 120;
  text->alignment = TextAnchor::MiddleCenter;
  // A faded group draws nothing visible.
  RectTransform* ghost = MakeRect(c, "Ghost", {0.5f, 0.5f}, {1, 1}, {0, 0});
  ghost->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  ghost->gameObject()->AddComponent<Image>()->color = Color::green();

  RenderTargetHandle target = r->CreateRenderTarget(540, 960);
  DrawCanvases(*r);
  r->RenderUi(target);
  engine::Image picture = r->ReadPixels(target);
  r->DestroyRenderTarget(target);
  ASSERT_EQ(picture.width, 540);

  const uint8_t* red = picture.at(135, 240);
  EXPECT_GT(red[0], 240);
  EXPECT_LT(red[1], 15);
  const uint8_t* right = picture.at(405, 240);  // under the faded green
  EXPECT_LT(Brightness(right), 15);

  // Some bright pixels where the text is, none in the empty corners of its rect.
  int lit = 0;
  for (int y = 480; y < 960; ++y)
    for (int x = 0; x < 540; ++x)
      if (Brightness(picture.at(x, y)) > 128) ++lit;
  EXPECT_GT(lit, 500);
  EXPECT_LT(Brightness(picture.at(5, 955)), 15);
  EXPECT_LT(Brightness(picture.at(535, 485)), 15);
}

// Graphics that change no pixel (a clear tap catcher over the whole screen, a
// faded group) are not sent to the GPU at all: each would blend a full screen.
TEST_F(CanvasDraw, ClearGraphicsAreNotDrawn) {
  Canvas* c = MakeCanvas();
  MakeRect(c, "Catcher", {0, 0}, {1, 1}, {0, 0})->gameObject()->AddComponent<Image>()->color = Color{1, 1, 1, 0};
  RectTransform* ghost = MakeRect(c, "Ghost", {0, 0}, {1, 1}, {0, 0});
  ghost->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  ghost->gameObject()->AddComponent<Image>()->color = Color::green();
  MakeRect(c, "Panel", {0, 0}, {0.5f, 0.5f}, {0, 0})->gameObject()->AddComponent<Image>()->color = Color::red();

  r->BeginFrame();
  DrawCanvases(*r);
  RenderTargetHandle target = r->CreateRenderTarget(540, 960);
  r->RenderUi(target);
  r->DestroyRenderTarget(target);
  EXPECT_EQ(r->Stats().triangles, 2) << "only the red panel's quad";
}

TEST_F(CanvasDraw, ARenderTextureLearnsHowLargeItWasShown) {
  // A viewer asked for at 2048 pixels, shown a quarter of the screen wide and
  // an eighth high: its camera need only draw as much as that.
  auto view = RenderTexture::Named("Shown", 2048, 2048);
  Canvas* c = MakeCanvas();
  auto* raw = MakeRect(c, "Viewer", {0, 0}, {0.25f, 0.125f}, {0, 0})->gameObject()->AddComponent<RawImage>();
  raw->texturePath = "RenderTexture/Shown";
  DrawCanvases(*r);
  Time::BeginFrame(1.0f / 30);  // the cameras of the next frame read what this one showed
  int w = 0, h = 0;
  view->DrawSize(&w, &h);
  EXPECT_EQ(w, 144);  // 135 pixels wide, rounded up to 16
  EXPECT_EQ(h, 144);
  RenderTexture::ClearNamed();
}

TEST_F(CanvasDraw, BarsAndTheirNumbersTakeOneDrawEach) {
  // Ten enemy bars, each a plain back with its hit points over it, listed
  // bar by bar as a HUD lists them: every back in one draw, every number in another.
  Canvas* c = MakeCanvas();
  for (int i = 0; i < 10; ++i) {
    RectTransform* bar = MakeRect(c, "Bar", {0, 0}, {0, 0}, {150, 20}, {100, 60.0f + 80.0f * static_cast<float>(i)});
    bar->gameObject()->AddComponent<Image>()->color = Color::green();
    auto* hp = MakeRect(bar, "Hp", {0, 0}, {1, 1}, {0, 0})->gameObject()->AddComponent<Text>();
    hp->text = std::to_string(100 + i);
    hp->fontSize = 16;
  }
  r->BeginFrame();
  DrawCanvases(*r);
  RenderTargetHandle target = r->CreateRenderTarget(540, 960);
  r->RenderUi(target);
  r->DestroyRenderTarget(target);
  EXPECT_EQ(r->Stats().drawCalls, 2);
}

TEST_F(CanvasDraw, MasksClipTheirChildren) {
  Canvas* c = MakeCanvas();
  MakeRect(c, "Back", {0, 0}, {1, 1}, {0, 0})->gameObject()->AddComponent<Image>()->color = Color::black();
  RectTransform* view = MakeRect(c, "View", {0, 0}, {0.5f, 1}, {0, 0});  // the left half
  view->gameObject()->AddComponent<RectMask2D>();
  MakeRect(view, "Wide", {0, 0}, {2, 1}, {0, 0})->gameObject()->AddComponent<Image>()->color = Color::white();

  RenderTargetHandle target = r->CreateRenderTarget(540, 960);
  DrawCanvases(*r);
  r->RenderUi(target);
  engine::Image picture = r->ReadPixels(target);
  r->DestroyRenderTarget(target);
  EXPECT_GT(Brightness(picture.at(100, 100)), 240);
  EXPECT_GT(Brightness(picture.at(100, 900)), 240);
  EXPECT_LT(Brightness(picture.at(400, 100)), 15);
}

TEST_F(CanvasDraw, TheRenderSystemDrawsCanvasesEveryFrame) {
  std::string error;
  RenderConfig config;
  config.headless = false;
  config.offscreen = true;
  if (!RenderSystem::Start(config, &error)) GTEST_SKIP() << "render system cannot start: " << error;
  Canvas* c = MakeCanvas();
  MakeRect(c, "Back", {0, 0}, {1, 1}, {0, 0})->gameObject()->AddComponent<Image>()->color = Color::black();
  RectTransform* label = MakeRect(c, "Label", {0, 0}, {1, 1}, {0, 0});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->text = "タイトル";
  text->fontSize = 200;
  text->alignment = TextAnchor::MiddleCenter;

  Application::Frame();  // the UI hooks itself in during Update; the picture is drawn in LateUpdate
  engine::Image picture = RenderSystem::Get()->renderer()->ReadPixels();
  RenderSystem::Stop();
  ASSERT_EQ(picture.width, 540);
  int lit = 0;
  for (int y = 380; y < 580; ++y)
    for (int x = 0; x < 540; ++x)
      if (Brightness(picture.at(x, y)) > 128) ++lit;
  EXPECT_GT(lit, 1000);
  EXPECT_LT(Brightness(picture.at(10, 10)), 15);
}

}  // namespace
}  // namespace engine::ui::testing
