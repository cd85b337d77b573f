#include "engine/render/PngWrite.h"
#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/detail/RendererState.h"

namespace engine {

Image Renderer::ReadPixels(RenderTargetHandle target) {
  const GpuTarget* t = s_->Target(target);
  if (!t) return {};
  Image img;
  img.width = t->width;
  img.height = t->height;
  img.pixels.resize(static_cast<size_t>(t->width) * t->height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Our targets are drawn top row first (see FlipY in the camera pass), so no row flip here.
  return img;
}

bool Renderer::SaveScreenshot(const std::string& path, RenderTargetHandle target, std::string* error) {
  Image img = ReadPixels(target);
  if (img.empty()) {
    if (error) *error = "render: screenshot '" + path + "': the render target no longer exists";
    return false;
  }
  return WritePngFast(path, img, error);
}

void Renderer::Finish() {
  glFinish();
  if (const int64_t fragments = s_->fragments.Read(); fragments >= 0) s_->stats.fragmentsShaded = fragments;
}

void Renderer::Present(Window& window, Color barColor) {
  s_->fragments.EndFrame();  // the blit to the window is the window's cost, not the picture's
  const GpuTarget* t = s_->Target({});
  if (!window.IsOffscreen() && t) {
    const int dw = window.DrawableWidth(), dh = window.DrawableHeight();
    const PixelRect r = LetterboxRect(t->width, t->height, dw, dh);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glClearColor(barColor.r, barColor.g, barColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
    // The window's rows run bottom-up, ours top-down: blit with the destination mirrored.
    glBlitFramebuffer(0, 0, t->width, t->height, r.x, dh - r.y, r.x + r.width, dh - r.y - r.height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  if (!s_->frameFence) {
    s_->frameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
  }
  window.SwapAndPace();
}

}  // namespace engine
