/*
 * Sizes a GPU render target by how large the UI showed it, rather than by the size asked for. The
 * UI's reports gather in one frame, and the next frame's request for the target reads them,
 * creating or remaking the GPU object when it no longer fits. Frame numbers tell complete reports
 * from partial ones, and the render system's epoch tells whether the handle still belongs to the
 * running renderer.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// The map shares ownership, so a named texture outlives its users until ClearNamed.
std::map<std::string, std::shared_ptr<RenderTexture>>& NamedTextures() {
  static std::map<std::string, std::shared_ptr<RenderTexture>> m;
  return m;
}
}  // namespace

RenderTexture::~RenderTexture() {
  RenderSystem* rs = RenderSystem::Get();
  // A handle from an earlier epoch means nothing to the current renderer, so it is dropped without
  // a destroy call.
  if (_target.valid() && rs && rs->renderer() && rs->epoch() == _epoch) rs->renderer()->DestroyRenderTarget(_target);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
  return std::make_shared<RenderTexture>(width, height);
}

std::shared_ptr<RenderTexture> RenderTexture::Named(const std::string& name, int width, int height) {
  auto& slot = NamedTextures()[name];
  if (!slot) slot = Create(width, height);
  return slot;
}

void RenderTexture::ClearNamed() { NamedTextures().clear(); }

void RenderTexture::NoteShown(float width, float height) {
  const int64_t frame = Time::frameCount();
  // The first report of a new frame moves the finished figures aside; further reports in that
  // frame only raise the maximum, width and height separately.
  if (frame != _shownFrame) {
    if (_shownFrame >= 0) {
      _lastWidth = _shownWidth;
      _lastHeight = _shownHeight;
      _lastFrame = _shownFrame;
    }
    _shownFrame = frame;
    _shownWidth = _shownHeight = 0;
  }
  _shownWidth = std::max(_shownWidth, width);
  _shownHeight = std::max(_shownHeight, height);
}

bool RenderTexture::WantsDrawing() const {
  // Cameras draw before the UI of the same frame, so the UI of the frame before tells.
  return _shownFrame < 0 || _shownFrame >= Time::frameCount() - 1;
}

void RenderTexture::DrawSize(int* width, int* height) const {
  float shownW = 0, shownH = 0;
  const int64_t frame = Time::frameCount();
  // Once the UI has reported in this frame, its figures may still grow, so the previous complete
  // ones serve instead.
  if (_shownFrame >= 0 && _shownFrame < frame) {
    shownW = _shownWidth;
    shownH = _shownHeight;
  } else if (_lastFrame >= 0) {
    shownW = _lastWidth;
    shownH = _lastHeight;
  } else if (RenderSystem* rs = RenderSystem::Get(); rs && rs->renderer()) {
    shownW = static_cast<float>(rs->renderer()->ScreenWidth());
    shownH = static_cast<float>(rs->renderer()->ScreenHeight());
  } else {
    shownW = static_cast<float>(_width);
    shownH = static_cast<float>(_height);
  }
  // The larger ratio keeps the aspect and covers both sides; 1 caps it at the asked-for size.
  const float scale = std::min(1.0f, std::max(shownW / static_cast<float>(_width), shownH / static_cast<float>(_height)));
  // Whole multiples of 16 pixels, so a picture that grows a little in a
  // tween does not remake its target every frame.
  auto side = [scale](int asked) {
    // 2048 shown at 300 gives 18.75 blocks, rounded up to 19, so 304 pixels.
    const int px = static_cast<int>(std::ceil(static_cast<float>(asked) * scale / 16.0f)) * 16;
    return std::clamp(px, std::min(asked, 16), asked);
  };
  *width = side(_width);
  *height = side(_height);
}

RenderTargetHandle RenderTexture::target() {
  RenderSystem* rs = RenderSystem::Get();
  Renderer* r = rs ? rs->renderer() : nullptr;
  if (!r) return {};
  int w = 0, h = 0;
  DrawSize(&w, &h);
  const bool alive = _epoch == rs->epoch() && r->TargetTexture(_target).valid();
  // Shrinking waits for half: a 304-pixel side stays at 160 but is remade at 144.
  const bool refit = w > _targetWidth || h > _targetHeight || w * 2 <= _targetWidth || h * 2 <= _targetHeight;
  if (!alive || refit) {
    if (alive) r->DestroyRenderTarget(_target);
    _target = r->CreateRenderTarget(w, h);
    _targetWidth = w;
    _targetHeight = h;
    _epoch = rs->epoch();
  }
  // A remake changes the handle, so one kept from an earlier call can be stale.
  return _target;
}

}  // namespace engine
