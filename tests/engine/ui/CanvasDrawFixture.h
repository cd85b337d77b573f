#pragma once
// Canvases drawn through a real renderer at 540 x 960, in a frame already
// begun; skipped without GL.

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/engine/GlFixture.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {

class CanvasDraw : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto& gl = engine::testing::SharedGl();
    if (!gl.renderer) GTEST_SKIP() << "no OpenGL context: " << gl.error;
    gl.window->MakeCurrent();
    r = gl.renderer.get();
    Screen::SetDeviceSize(540, 960);
    r->SetScreenSize(540, 960);
    r->BeginFrame();
  }
  Renderer* r = nullptr;
};

}  // namespace engine::ui::testing
