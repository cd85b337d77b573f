#pragma once
// A UI element's rectangle, beside its Transform. The element's pivot sits at
// its anchors' reference point in the parent's rect plus `anchoredPosition`;
// its size is the anchors' span of the parent plus `sizeDelta`. The
// Transform contributes local scale (x, y) and rotation (about z) only; its
// position is not used by the UI. A root canvas's rect is the whole canvas.

#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
 public:
  Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent rect
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};    // fraction of the own rect
  Vector2 sizeDelta{100, 100};  // canvas units
  Vector2 anchoredPosition;     // canvas units

  void Serialize(Archive& ar) override {
    ar("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("sizeDelta", sizeDelta)("anchoredPosition",
                                                                                               anchoredPosition);
  }

  // In local space: the pivot at the origin.
  Rect rect() const;
  // The same, given the parent's rect (what a walk down the tree knows).
  Rect RectIn(Rect parentRect) const;
  Affine2 LocalMatrixIn(Rect parentRect) const;
  // The parent's rect in the parent's local space (the canvas for a root child).
  Rect parentRect() const;
  // Local space to the parent's local space.
  Affine2 localMatrix() const;
  // Local space to canvas units of the root canvas.
  Affine2 canvasMatrix() const;
  // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
  void GetCanvasCorners(Vector2 out[4]) const;
  // The axis-aligned box around the corners, in canvas units.
  Rect canvasBounds() const;
  // The nearest canvas at or above this object.
  Canvas* canvas() const;
  // The parent element's RectTransform, null at the top of a UI tree.
  RectTransform* parentRectTransform() const;

  // Stretches (anchors 0..1 with zero insets) over the parent.
  void StretchToParent();
  // Sets the size along one axis (0 = x, 1 = y) by adjusting sizeDelta.
  void SetSizeWithCurrentAnchors(int axis, float size);
};

// The rect of any UI object: its RectTransform's, or the whole canvas for a
// root canvas without one.
Rect RectOf(const GameObject* go);

}  // namespace engine::ui
