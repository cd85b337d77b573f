#pragma once
// One pooled damage, miss or heal number. It follows its bar for `_duration`
// seconds, then goes back to the pool; stacked damage numbers keep the slot
// they were given until they expire.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/ObjectPool.h"

namespace pomra {

class HPBar;

class DamageText : public PoolingObject {
  ENGINE_COMPONENT(DamageText)
 public:
  static constexpr float START_Y = 50;  // canvas units above the bar

  void Serialize(engine::Archive& ar) override {
    ar("_text", _text)("_duration", _duration)("_criticalScale", _criticalScale)("_normalColor", _normalColor)(
        "_criticalColor", _criticalColor)("_missColor", _missColor)("_healColor", _healColor);
  }

  void Initialize() override;
  void OnPop() override;
  void Update() override;

  void SetDamage(HPBar* hpBar, float offset, int damage, bool isCritical, std::function<void(DamageText*)> onPush);
  void SetMiss(HPBar* hpBar);
  void SetHeal(HPBar* hpBar, int heal);

  const std::string& Text() const;
  float YOffset() const { return _yOffset; }
  float TimeLeft() const { return _time; }

  engine::Ref<engine::ui::Text> _text;
  float _duration = 1;  // seconds on screen
  float _criticalScale = 1.5f;
  engine::Color _normalColor{1, 1, 1, 1};
  engine::Color _criticalColor{1, 0, 0, 1};
  engine::Color _missColor{0, 0, 1, 1};
  engine::Color _healColor{0, 1, 0, 1};

 private:
  void Show(HPBar* hpBar, const char* text, float scale, engine::Color color);
  void UpdatePosition();

  engine::ui::RectTransform* _rectTransform = nullptr;
  float _time = 0;  // seconds left
  float _yOffset = 0;
  engine::Ref<HPBar> _hpBar;
  std::function<void(DamageText*)> _onPushDamageText;
};

}  // namespace pomra
