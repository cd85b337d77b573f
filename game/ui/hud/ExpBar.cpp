#include "game/ui/hud/ExpBar.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/ui/hud/HPBar.h"
#include "game/ui/hud/StageUI.h"

namespace pomra {

void ExpBar::Initialize(std::unique_ptr<IExpHolder> holder, bool isPauseResume) {
  _player = std::move(holder);
  if (!_player || !isPauseResume) return;
  // A resumed run shows where it stood, without a level-up.
  _level = _player->Level();
  SetLevelText(_level);
  _value = TargetValue();
  if (engine::ui::Slider* s = _slider.get()) s->set_value(_value, false);
}

float ExpBar::TargetValue() const {
  const int need = _player->NeedNextExpDiff();
  const float r = need == 0 ? 1.0f : static_cast<float>(_player->CurrentExpDiff()) / static_cast<float>(need);
  return r < SLIDER_MIN ? 0.0f : r;
}

void ExpBar::SetLevelText(int level) {
  if (engine::ui::Text* t = _levelText.get()) t->text = "Lv." + std::to_string(level);
}

void ExpBar::AnimateTo(float value, std::function<void()> onEnd) {
  // The actions hold only `this` (the bar kills its tween when it goes): a
  // captured Ref, having a virtual table, would not fit their inline storage.
  _tween = engine::Tweens::To(
               [this] {
                 engine::ui::Slider* slider = _slider.get();
                 return slider ? slider->value() : 0.0f;
               },
               [this](float v) {
                 if (engine::ui::Slider* slider = _slider.get()) slider->set_value(v, false);
               },
               value, _duration)
               .SetEase(engine::Ease::Linear)
               .SetTarget(gameObject())
               .OnComplete([this] {
                 _tween = {};
                 // Taken out first: what follows may start the next fill.
                 std::function<void()> end = std::move(_onTweenEnd);
                 _onTweenEnd = nullptr;
                 if (end) end();
               });
  // Kept here rather than in the tween's action, for the same reason: a
  // fill per kill allocates nothing.
  _onTweenEnd = std::move(onEnd);
}

void ExpBar::Update() {
  if (!_player || _tween.IsActive()) return;
  const float target = TargetValue();
  const int level = _player->Level();
  if (level == _level) {
    if (target != _value) AnimateTo(target, nullptr);
  } else {
    _isLevelUp = true;
    AnimateTo(1.0f, [this, level, target] { OnFilled(level, target); });
  }
  _level = level;
  _value = target;
}

void ExpBar::OnFilled(int level, float target) {
  AudioManager::Instance()->PlaySe(SoundDefine::SeType::LevelUp);
  SetLevelText(level);
  if (engine::ui::Slider* s = _slider.get()) s->set_value(0, false);
  AnimateTo(target, nullptr);
  HPBar* bar = _player->GetHpBar();
  engine::Ref<ExpBar> self = this;
  auto afterLabel = [self] {
    // A heroine who died meanwhile gets no draw; the level-up stays pending.
    if (!self || !self->_player || self->_player->CurrentHp() <= 0) return;
    self->_isLevelUp = false;
    if (StageUI::HasInstance()) StageUI::Instance()->OnLevelUp();
  };
  if (bar) {
    bar->PlayLevelUp(afterLabel);
  } else {
    afterLabel();
  }
}

void ExpBar::OnDestroy() {
  if (_tween.IsActive()) _tween.Kill();
}

}  // namespace pomra
