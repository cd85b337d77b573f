/*
 * Moves a label from _startY to _endY at a steady speed, then reports back and hides it. Calling
 * Play during a rise kills the running tween and starts over; without a label the callback runs at
 * once, so the caller isn't left waiting.
 */
#include "game/skill/LevelUpAnim.h"

#include "engine/core/GameObject.h"

namespace pomra {

void LevelUpAnim::Play(std::function<void()> onFinish) {
  engine::ui::RectTransform* root = _root.get();
  if (!root) {
    if (onFinish) onFinish();
    return;
  }
  if (_tween.IsActive()) _tween.Kill();
  root->gameObject()->SetActive(true);
  root->anchoredPosition = {0, _startY};
  if (engine::ui::CanvasGroup* group = _canvasGroup.get()) group->alpha = 1;
  // The tween holds a Ref and tests it on each use, so the label may be destroyed mid-rise.
  engine::Ref<engine::ui::RectTransform> rootRef = root;
  _tween = engine::Tweens::To([rootRef] { return rootRef ? rootRef->anchoredPosition.y : 0.0f; },
                              [rootRef](float y) {
                                if (rootRef) rootRef->anchoredPosition.y = y;
                              },
                              _endY, _time)
               .SetEase(engine::Ease::Linear)
               .SetTarget(gameObject())
               .OnComplete([rootRef, onFinish = std::move(onFinish)] {
                 // The callback runs while the label is still active.
                 if (onFinish) onFinish();
                 if (rootRef) rootRef->gameObject()->SetActive(false);
               });
}

void LevelUpAnim::OnDestroy() {
  if (_tween.IsActive()) _tween.Kill();
}

}  // namespace pomra
