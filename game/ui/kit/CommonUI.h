#pragma once
// The overlay every screen shares: the black fade, the loading screen, the UI
// camera and the root story pages open under. It lives for the whole run.
//
// A fade covers (to black) or uncovers the screen with one of two looks: the
// plain black image (Fade) or the loading screen (Loading). Uncovering always
// uses the look the screen was covered with, and every fade holds a UI lock
// while it runs, so no button takes a tap mid-change.

#include <functional>

#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/frame/Enums.h"
#include "game/frame/UIMonoSingleton.h"

namespace pomra {

class CommonUI : public UIMonoSingleton<CommonUI> {
  ENGINE_COMPONENT(CommonUI)
 public:
  bool DontDestroy() const override { return true; }
  void Serialize(engine::Archive& ar) override {
    UIMonoSingleton<CommonUI>::Serialize(ar);
    ar("_camera", _camera)("_storyRoot", _storyRoot)("_fade", _fade)("_loading", _loading)("_loadingCanvasGroup",
                                                                                           _loadingCanvasGroup);
  }

  void Awake() override;

  // duration in seconds of real time; about 0 ends the fade at once.
  void PlayFade(bool toBlack, std::function<void()> onFinish, float duration, LoadingType loadingType);
  void ForceFinishFade(LoadingType loadingType);

  // The last fade asked for went towards black.
  bool IsFadeBlackCurrent() const { return _isFadeBlackCurrent; }
  engine::GameObject* UICamera() const { return _camera.get(); }
  engine::Transform* StoryRoot() const {
    engine::GameObject* root = _storyRoot.get();
    return root ? root->transform() : nullptr;
  }

  // What the overlay shows right now (0..1 opacities).
  float FadeAlpha() const { return _fadeAlpha; }
  bool FadeCatchesInput() const { return _fadeCatchesInput; }
  bool LoadingShown() const { return _loadingShown; }
  float LoadingAlpha() const { return _loadingAlpha; }
  LoadingType CurrentLoadType() const { return _currentLoadType; }
  bool IsFading() const { return _fadeTween.IsActive(); }

 private:
  void SetFadeAlpha(float alpha);
  void SetFadeCatchesInput(bool catches);
  void SetLoadingShown(bool shown);
  void SetLoadingAlpha(float alpha);
  void FinishFade(bool toBlack, LoadingType type);

  engine::Ref<engine::GameObject> _camera;                   // the UI camera
  engine::Ref<engine::GameObject> _storyRoot;                // story pages open under this
  engine::Ref<engine::ui::Graphic> _fade;                    // full-screen black image
  engine::Ref<engine::GameObject> _loading;                  // the loading screen
  engine::Ref<engine::ui::CanvasGroup> _loadingCanvasGroup;  // the loading screen's opacity

  bool _isFadeBlackCurrent = false;
  float _fadeAlpha = 0;
  bool _fadeCatchesInput = false;
  bool _loadingShown = false;
  float _loadingAlpha = 0;
  engine::TweenRef _fadeTween;
  std::function<void()> _onFadeFinish;
  LoadingType _currentLoadType = LoadingType::None;
};

}  // namespace pomra
