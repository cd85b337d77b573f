#pragma once
// The title screen: fades in with its music, ignores taps for its first
// second, then a tap leads to the suspended run, the tutorial or Home.

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/kit/ButtonCommon.h"

namespace pomra {

class TitleScene : public engine::Behaviour {
  ENGINE_COMPONENT(TitleScene)
 public:
  static constexpr float FADE_IN_SECONDS = 0.3f;
  static constexpr float TAP_GUARD_SECONDS = 1.0f;   // real time before a tap counts
  static constexpr float START_WAIT_SECONDS = 0.5f;  // real time from the tap to the scene change
  static constexpr float BGM_VOLUME = 0.1f;

  void Serialize(engine::Archive& ar) override { ar("_titleButton", _titleButton)("_animator", _animator); }

  void Start() override;
  void OnClickTitle();
  // Where the title leads, from the save document.
  void ChangeNextScene();

  bool AcceptsTaps() const { return _acceptsTaps; }

  engine::Ref<ButtonCommon> _titleButton;
  engine::Ref<engine::Animator> _animator;  // optional

 private:
  bool _acceptsTaps = false;
};

}  // namespace pomra
