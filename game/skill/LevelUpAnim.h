#pragma once
// The "level up" label that rises above the heroine's bar when she levels.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace pomra {

class LevelUpAnim : public engine::Behaviour {
  ENGINE_COMPONENT(LevelUpAnim)
 public:
  void Serialize(engine::Archive& ar) override {
    ar("_root", _root)("_canvasGroup", _canvasGroup)("_time", _time)("_startY", _startY)("_endY", _endY);
  }

  void Play(std::function<void()> onFinish);
  bool IsPlaying() const { return _tween.IsActive(); }
  void OnDestroy() override;

  engine::Ref<engine::ui::RectTransform> _root;  // the label
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  float _time = 0.5f;  // seconds of the rise
  float _startY = 0;   // canvas units
  float _endY = 100;

 private:
  engine::TweenRef _tween;
};

}  // namespace pomra
