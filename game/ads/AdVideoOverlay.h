#pragma once
// The stand-in video: a full-screen panel with a countdown over everything,
// and a skip button for skippable placements. It runs on real time.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/ButtonCommon.h"

namespace pomra {

class AdVideoOverlay : public engine::Behaviour {
  ENGINE_COMPONENT(AdVideoOverlay)
 public:
  void Serialize(engine::Archive& ar) override { ar("_countText", _countText)("_skipButton", _skipButton); }

  void Play(float seconds, bool skipable);
  void Skip();
  void Update() override;
  float SecondsLeft() const { return _left; }
  bool IsSkipable() const { return _skipable; }

  engine::Ref<engine::ui::Text> _countText;
  engine::Ref<ButtonCommon> _skipButton;

 private:
  void ShowCount();
  float _left = 0;
  int _shown = -1;
  bool _skipable = false;
  bool _ended = false;
};

}  // namespace pomra
