#pragma once
// Conversions between the screen, canvases and elements, and placing
// widgets over things in the 3D world.

#include <functional>

#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class Canvas;
class RectTransform;

struct RectTransformUtility {
  // A screen point (pixels, top-left, y down) in the element's local space
  // (pivot at the origin). False when the element is on no canvas.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPx, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPx);
  // A world position as canvas units of `canvas` (origin bottom-left), through
  // a camera's world-to-screen mapping (screen pixels, top-left, z = depth in
  // front of the camera). `inFront` tells whether z was positive.
  static Vector2 WorldToCanvasPosition(const std::function<Vector3(Vector3)>& worldToScreen, Vector3 worldPos,
                                       const Canvas& canvas, bool* inFront = nullptr);
  // A canvas point in the local space of an element's parent: what to put in
  // the anchoredPosition of a child anchored at its parent's bottom-left
  // corner (anchors 0, 0) for its pivot to land there, after adding the
  // parent rect's offset. For an element directly under the canvas with
  // anchors 0, 0 this is the canvas point itself.
  static Vector2 CanvasToParentLocal(const RectTransform* rt, Vector2 canvasPos);
};

}  // namespace engine::ui
