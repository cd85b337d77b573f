#pragma once
// A development scene for the run's screens: the stage screen over a few
// stand-ins with bars and numbers, then the skill draw, the pause, the
// result, a story, the game over and a video, each for `_interval` seconds,
// so that one screenshot run shows them all.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/frame/IHPHolder.h"

namespace engine {
class Camera;
}

namespace pomra {

// A target with hit points that stands still.
class PreviewHolder : public engine::Behaviour, public IHPHolder {
  ENGINE_COMPONENT(PreviewHolder)
 public:
  void Serialize(engine::Archive& ar) override { ar("hp", hp)("maxHp", maxHp)("barHeight", barHeight); }
  int32_t CurrentHp() const override { return hp; }
  int32_t MaxHp() const override { return maxHp; }
  int32_t DefaultMaxHp() const override { return maxHp; }
  float HpBarHight() const override { return barHeight; }
  bool DispHpText() const override { return true; }
  bool HpBarFlexible() const override { return false; }
  engine::Transform* GetTransform() override { return transform(); }
  int32_t OnDamage(int32_t damage, ElementTypes, bool, engine::GameObject*, bool) override;

  int hp = 100;
  int maxHp = 100;
  float barHeight = 120;  // canvas units
};

class UIPreview : public engine::Behaviour {
  ENGINE_COMPONENT(UIPreview)
 public:
  void Serialize(engine::Archive& ar) override {
    ar("_camera", _camera)("_interval", _interval)("_screenWidth", _screenWidth)("_screenHeight", _screenHeight);
  }
  void Start() override;
  void Update() override;

  engine::Ref<engine::Camera> _camera;
  float _interval = 2;  // seconds per screen
  int _screenWidth = 0;  // pixels to render at (0: as started), to see small screens
  int _screenHeight = 0;

 private:
  void ShowScreen(int screen);
  void CloseDialogs();

  std::vector<engine::Ref<PreviewHolder>> _holders;
  std::vector<engine::Ref<engine::GameObject>> _opened;
  float _time = 0;
  int _screen = -1;
};

}  // namespace pomra
