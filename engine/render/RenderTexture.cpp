#include "engine/render/RenderTexture.h"

#include <map>

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<RenderTexture>>& NamedTextures() {
  static std::map<std::string, std::shared_ptr<RenderTexture>> m;
  return m;
}
}  // namespace

RenderTexture::~RenderTexture() {
  RenderSystem* rs = RenderSystem::Get();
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

RenderTargetHandle RenderTexture::target() {
  RenderSystem* rs = RenderSystem::Get();
  Renderer* r = rs ? rs->renderer() : nullptr;
  if (!r) return {};
  if (_epoch != rs->epoch() || !r->TargetTexture(_target).valid()) {
    _target = r->CreateRenderTarget(_width, _height);
    _epoch = rs->epoch();
  }
  return _target;
}

}  // namespace engine
