#pragma once
// The experience bar with the level. A level change fills the bar, plays the
// level-up sound and the label over the heroine's bar, and then opens the
// skill draw; several levels gained in one frame give one presentation.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace pomra {

class HPBar;
class PlayerController;

// What the bar reads of the heroine every frame.
class IExpHolder {
 public:
  virtual ~IExpHolder() = default;
  virtual int Level() const = 0;
  virtual int CurrentExpDiff() const = 0;   // experience gained within the level
  virtual int NeedNextExpDiff() const = 0;  // experience the level needs in all
  virtual int CurrentHp() const = 0;
  virtual HPBar* GetHpBar() const = 0;
};

class ExpBar : public engine::Behaviour {
  ENGINE_COMPONENT(ExpBar)
 public:
  static constexpr float SLIDER_MIN = 0.03f;  // fills below this show as empty

  void Serialize(engine::Archive& ar) override {
    ar("_slider", _slider)("_levelText", _levelText)("_duration", _duration);
  }

  void Initialize(PlayerController* player, bool isPauseResume);
  // The same for any holder; the bar keeps it.
  void Initialize(std::unique_ptr<IExpHolder> holder, bool isPauseResume);
  bool IsLevelUp() const { return _isLevelUp; }
  bool IsAnimating() const { return _tween.IsActive(); }

  void Update() override;
  void OnDestroy() override;

  engine::Ref<engine::ui::Slider> _slider;
  engine::Ref<engine::ui::Text> _levelText;
  float _duration = 0.5f;  // seconds of each fill animation

 private:
  float TargetValue() const;
  void SetLevelText(int level);
  void AnimateTo(float value, std::function<void()> onEnd);
  void OnFilled(int level, float target);

  bool _isLevelUp = false;
  float _value = 0;
  int _level = 1;
  std::unique_ptr<IExpHolder> _player;
  engine::TweenRef _tween;
  std::function<void()> _onTweenEnd;  // what follows the running fill
};

}  // namespace pomra
