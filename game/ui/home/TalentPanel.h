/*
 * Declares the board that ties a list of talent chips to one shared tips area, buy button and
 * purchase effect. InitializeRuntime must run before taps on chips have any effect here, as it
 * gives them their callback. From then on _current links the steps: Select sets it, and Buy reads
 * it.
 */
#pragma once
// The talent board: selecting a cell shows its talent and the buy button,
// and scrolls the cell to the centre unless the board is zoomed out.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"
#include "game/ui/home/TalentPanelChip.h"
#include "game/ui/kit/ButtonCommon.h"

namespace pomra {

class TalentPanel : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(TalentPanel)
 public:
  static constexpr float ZOOMED_OUT_SCALE = 0.9f;  // below this content scale selection does not scroll
  static constexpr float CENTRE_SECONDS = 0.1f;

  float _padding = 1.01f;
  std::vector<engine::Ref<TalentPanelChip>> _chipList;
  engine::Ref<engine::GameObject> _chipRoot;
  engine::Ref<engine::GameObject> _tipsBase;
  engine::Ref<engine::ui::Text> _talentName;
  engine::Ref<engine::ui::Text> _talentDesc;
  engine::Ref<ButtonCommon> _getButton;
  engine::Ref<engine::ui::Text> _getButtonText;
  engine::Ref<engine::ui::ScrollRect> _scrollRect;
  // Shown until the first selection, then hidden by Select.
  engine::Ref<engine::GameObject> _empty;
  // Marks the spot a selected chip is scrolled to.
  engine::Ref<engine::GameObject> _center;
  // One object for all chips, moved to the bought chip's position and switched on again.
  engine::Ref<engine::GameObject> _getEffect;

  void Serialize(engine::Archive& ar) override {
    ar("_padding", _padding)("_chipList", _chipList)("_chipRoot", _chipRoot)("_tipsBase", _tipsBase)(
        "_talentName", _talentName)("_talentDesc", _talentDesc)("_getButton", _getButton)("_getButtonText",
                                                                                        _getButtonText)(
        "_scrollRect", _scrollRect)("_empty", _empty)("_center", _center)("_getEffect", _getEffect);
  }

  void Start() override;
  // Also runs Start if that has not happened yet, then puts the board in its state without a
  // selection.
  void InitializeRuntime();
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Null clears the current chip and its frame but leaves the tips and the button as they are.
  void Select(TalentPanelChip* chip);
  void Buy();
  TalentPanelChip* Current() const { return _current.get(); }

 private:
  void Centre(TalentPanelChip* chip);

  engine::Ref<TalentPanelChip> _current;
  // The running scroll, kept so that a new selection or the board's destruction can stop it.
  engine::TweenRef _tween;
  bool _chipsInitialized = false;
};

}  // namespace pomra
