/*
 * Sets up a separate player model with a camera that draws into a named texture, then copies
 * outfits onto it part by part.
 */
#include "game/ui/kit/PlayerRenderViewer.h"

#include "engine/render/RenderTexture.h"

namespace pomra {

void PlayerRenderViewer::Initialize() {
  if (PlayerControllerBase* player = _player.get()) player->Initialize();
  if (engine::Camera* camera = _camera.get()) {
    camera->targetTexture = engine::RenderTexture::Named(_textureName, Resolution, Resolution);
  }
  _initialized = true;
}

void PlayerRenderViewer::UpdateModel(const PlayerControllerBase* basePlayer) {
  PlayerControllerBase* player = _player.get();
  // Calls made too early or without a source are ignored, not remembered, so the caller must ask
  // again after Initialize.
  if (!_initialized || !player || !basePlayer) return;
  using Parts = PlayerControllerBase::ModelParts;
  for (int p = 0; p < static_cast<int>(Parts::Max); ++p) {
    const Parts part = static_cast<Parts>(p);
    player->ChangeParts(part, basePlayer->GetPartsId(part));
  }
}

}  // namespace pomra
