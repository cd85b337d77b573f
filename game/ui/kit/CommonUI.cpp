#include "game/ui/kit/CommonUI.h"

#include <cmath>

#include "engine/render/CameraComponent.h"
#include "game/ui/kit/UILock.h"

namespace pomra {

void InitCanvasTargetCamera(engine::GameObject* owner, engine::ui::Canvas* canvas) {
  if (!owner) return;
  // Canvases draw in one UI pass over every camera's picture, so `canvas`
  // needs no setting to draw "through the shared camera"; that one must exist.
  CommonUI::Instance();
  // A screen's own UI camera would draw its scene a second time.
  for (engine::Transform* child : owner->transform()->children()) {
    if (auto* camera = child->gameObject()->GetComponentInChildren<engine::Camera>(true)) {
      camera->set_enabled(false);
      return;
    }
  }
}

void CommonUI::Awake() {
  UIMonoSingleton<CommonUI>::Awake();
  if (IsDuplicate()) return;
  SetLoadingAlpha(0);
  SetLoadingShown(false);
  SetFadeAlpha(0);
  SetFadeCatchesInput(false);
}

void CommonUI::PlayFade(bool toBlack, std::function<void()> onFinish, float duration, LoadingType loadingType) {
  // A fade still running ends first, with its own end actions.
  if (_fadeTween.IsActive()) _fadeTween.Complete();

  if (!toBlack && _currentLoadType != LoadingType::None) loadingType = _currentLoadType;
  if (loadingType == LoadingType::None) loadingType = LoadingType::Fade;
  _isFadeBlackCurrent = toBlack;

  const float from = toBlack ? 0.0f : 1.0f;
  const float to = toBlack ? 1.0f : 0.0f;
  if (loadingType == LoadingType::Fade) {
    SetFadeAlpha(from);
    SetFadeCatchesInput(true);
  } else {
    SetLoadingShown(true);
    SetLoadingAlpha(from);
  }
  _currentLoadType = loadingType;
  _onFadeFinish = std::move(onFinish);
  UILock::Lock();

  const bool fade = loadingType == LoadingType::Fade;
  auto apply = [this, fade](float a) { fade ? SetFadeAlpha(a) : SetLoadingAlpha(a); };
  auto end = [this, toBlack, loadingType, apply, to] {
    apply(to);
    if (loadingType == LoadingType::Fade) {
      SetLoadingShown(false);
    } else {
      SetFadeAlpha(0);
      SetFadeCatchesInput(false);
    }
    FinishFade(toBlack, loadingType);
  };
  // No time to animate: the screen is at the end look at once.
  if (std::fabs(duration) < 1e-4f) {
    end();
    return;
  }
  _fadeTween = engine::Tweens::To([this, fade] { return fade ? _fadeAlpha : _loadingAlpha; }, apply, to, duration)
                   .SetEase(engine::Ease::Linear)
                   .SetUpdate(true)  // a fade runs under any game time scale
                   .SetTarget(gameObject())
                   .OnComplete(end);
}

void CommonUI::FinishFade(bool toBlack, LoadingType type) {
  UILock::UnLock();
  if (type == LoadingType::Loading && !toBlack) SetLoadingShown(false);
  if (type == LoadingType::Fade) SetFadeCatchesInput(false);
  // Cleared before the call: the action may start the next fade itself.
  auto finish = std::move(_onFadeFinish);
  _onFadeFinish = nullptr;
  _fadeTween = {};
  if (finish) finish();
}

void CommonUI::ForceFinishFade(LoadingType loadingType) {
  if (loadingType == LoadingType::Loading) {
    SetLoadingShown(false);
  } else if (loadingType == LoadingType::Fade) {
    SetFadeAlpha(0);
    SetFadeCatchesInput(false);
  }
}

void CommonUI::SetFadeAlpha(float alpha) {
  _fadeAlpha = alpha;
  if (engine::ui::Graphic* g = _fade.get()) g->color = engine::Color{0, 0, 0, alpha};
}

void CommonUI::SetFadeCatchesInput(bool catches) {
  _fadeCatchesInput = catches;
  if (engine::ui::Graphic* g = _fade.get()) g->raycastTarget = catches;
}

void CommonUI::SetLoadingShown(bool shown) {
  _loadingShown = shown;
  if (engine::GameObject* go = _loading.get()) go->SetActive(shown);
}

void CommonUI::SetLoadingAlpha(float alpha) {
  _loadingAlpha = alpha;
  if (engine::ui::CanvasGroup* group = _loadingCanvasGroup.get()) group->alpha = alpha;
}

}  // namespace pomra
