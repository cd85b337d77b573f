// What the render system does once per frame through the window: a frame is
// shown exactly once (presenting twice halves the window's rate, as pacing
// waits a whole slot per present).

#include <gtest/gtest.h>

#include "engine/core/Application.h"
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

}  // namespace
}  // namespace engine
