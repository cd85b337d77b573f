// What the render system does once per frame through the window: a frame is
// shown exactly once (presenting twice halves the window's rate, as pacing
// waits a whole slot per present).

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "tests/engine/render/ComponentFixture.h"
#include "tests/engine/GlFixture.h"

namespace engine {
namespace {

class RenderSystemFrame : public testing::OffscreenFrameTest {};

TEST_F(RenderSystemFrame, EachFrameIsPresentedOnce) {
  Window* w = RenderSystem::Get()->window();
  ASSERT_NE(w, nullptr);
  const uint64_t before = w->presentCount();
  for (int i = 0; i < 5; ++i) Application::Frame();
  EXPECT_EQ(w->presentCount() - before, 5u);
}

// A resolution the game asks for (the start asks for two in a row) is the
// picture's size from the next frame on, and only the last one counts.
TEST_F(RenderSystemFrame, TheNextFrameDrawsAtTheLastResolutionAskedFor) {
  Renderer* r = RenderSystem::Get()->renderer();
  ASSERT_NE(r, nullptr);
  const int width = Screen::width(), height = Screen::height();
  Screen::SetResolution(1080, 1920, true);
  Screen::SetResolution(135, 240, true);
  Application::Frame();
  EXPECT_EQ(r->ScreenWidth(), 135);
  EXPECT_EQ(r->ScreenHeight(), 240);
  EXPECT_EQ(r->ReadPixels().width, 135);
  Screen::SetResolution(width, height, true);
  Application::Frame();
  EXPECT_EQ(r->ScreenWidth(), width);
}

}  // namespace
}  // namespace engine
