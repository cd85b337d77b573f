#pragma once
// One hidden window, GL context and renderer per test process. Tests that
// draw skip when the machine cannot make a context.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine::testing {

struct GlContext {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::string error;
};

inline GlContext& SharedGl() {
  static GlContext gl = [] {
    GlContext g;
    WindowDef def;
    def.offscreen = true;
    def.targetFps = 0;
    g.window = Window::Create(def, &g.error);
    if (g.window) g.renderer = Renderer::Create(&g.error);
    return g;
  }();
  return gl;
}

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlContext& gl = SharedGl();
    if (!gl.renderer) GTEST_SKIP() << "no OpenGL context: " << gl.error;
    r = gl.renderer.get();
    r->SetScreenSize(540, 960);
    r->BeginFrame();
  }
  Renderer* r = nullptr;
};

// Distance between two colours in 0..255 units, the largest channel difference (rgb only).
inline int ColorDiff(const uint8_t* px, Color c) {
  int d = 0;
  const float ch[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(px[i] - static_cast<int>(ch[i] * 255.0f + 0.5f)));
  return d;
}

inline int Brightness(const uint8_t* px) { return (px[0] + px[1] + px[2]) / 3; }

// A render system drawing offscreen at width x height (screenshots into
// `shotsDir` when given); false with the reason when no context can be made.
inline bool StartOffscreenRenderSystem(int width, int height, const std::string& shotsDir, std::string* error) {
  Screen::SetDeviceSize(width, height);
  RenderConfig cfg;
  cfg.headless = false;
  cfg.offscreen = true;
  cfg.width = width;
  cfg.height = height;
  cfg.screenshotDir = shotsDir;
  return RenderSystem::Start(cfg, error);
}

// Closes it and gives the other tests of the process their shared context back.
inline void StopOffscreenRenderSystem() {
  RenderSystem::Stop();
  if (auto& gl = SharedGl(); gl.window) gl.window->MakeCurrent();
  Screen::SetDeviceSize(1080, 1920);
}

}  // namespace engine::testing
