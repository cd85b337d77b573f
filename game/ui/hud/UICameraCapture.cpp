/*
 * Delivers a picture of the screen through a temporary object: its first Update only waits, the
 * second reads the pixels, destroys the object and calls back.
 */
#include "game/ui/hud/UICameraCapture.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace pomra {

void UICameraCapture::Take(OnCapture onCapture) {
  engine::GameObject* go = engine::World::Get().CreateGameObject("UICameraCapture");
  go->AddComponent<UICameraCapture>()->_onCapture = std::move(onCapture);
}

void UICameraCapture::Update() {
  // The frame of the request has been drawn once a frame has passed.
  if (!_waitedFrame) {
    _waitedFrame = true;
    return;
  }
  engine::Image picture;
  // Without a renderer the picture stays empty, but the callback still runs, which ResultDialog
  // needs to release its lock.
  if (engine::RenderSystem* rs = engine::RenderSystem::Get())
    if (engine::Renderer* r = rs->renderer()) picture = r->ReadPixels();
  auto onCapture = std::move(_onCapture);
  _onCapture = nullptr;
  engine::World::Get().Destroy(gameObject());
  if (onCapture) onCapture(picture);
}

}  // namespace pomra
