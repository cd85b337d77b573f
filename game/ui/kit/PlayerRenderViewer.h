#pragma once
// A dressed heroine of her own, drawn by her own camera into a square render
// texture that menus show (home screen, pause dialog, skill draw).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraComponent.h"
#include "game/player/PlayerControllerBase.h"

namespace pomra {

class PlayerRenderViewer : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerRenderViewer)
 public:
  static constexpr int Resolution = 2048;  // pixels, square

  engine::Ref<engine::Camera> _camera;
  engine::Ref<PlayerControllerBase> _player;
  std::string _textureName = "HomeViewer";  // the named render texture the camera fills

  void Serialize(engine::Archive& ar) override {
    ar("_camera", _camera)("_player", _player)("_textureName", _textureName);
  }

  void Initialize();
  // Dresses this heroine like `basePlayer`; nothing before Initialize.
  void UpdateModel(const PlayerControllerBase* basePlayer);

  PlayerControllerBase* Player() const { return _player.get(); }
  // For a RawImage's texture path.
  std::string Texture() const { return "RenderTexture/" + _textureName; }
  bool IsInitialized() const { return _initialized; }

 private:
  bool _initialized = false;
};

}  // namespace pomra
