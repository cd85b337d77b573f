#pragma once
// Settings for a whole subtree: its alpha multiplies every graphic below, and
// it can take the subtree out of interaction or out of ray casts (so input
// falls through to whatever is behind).

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class CanvasGroup : public UiBehaviour {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;             // 0..1
  bool interactable = true;    // false: selectables below ignore input
  bool blocksRaycasts = true;  // false: graphics below are not hit
  bool ignoreParentGroups = false;

  void Serialize(Archive& ar) override {
    ar("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)("ignoreParentGroups",
                                                                                       ignoreParentGroups);
  }
};

// Clips everything below to this element's rect. `Mask` also draws its own
// graphic (unless showMaskGraphic is off); both clip to the axis-aligned
// bounds of the rect, which is what the renderer's scissor can do.
class RectMask2D : public UiBehaviour {
  ENGINE_COMPONENT(RectMask2D)
};

class Mask : public UiBehaviour {
  ENGINE_COMPONENT(Mask)
 public:
  bool showMaskGraphic = true;
  void Serialize(Archive& ar) override { ar("showMaskGraphic", showMaskGraphic); }
};

}  // namespace engine::ui
