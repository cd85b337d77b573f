/*
 * Converts points by way of the root canvas: screen pixels become canvas units, and the inverse of
 * an element's canvas matrix takes those into its local space.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPx,
                                                              Vector2& local) {
  Canvas* c = rt ? rt->canvas() : nullptr;
  if (!c) return false;
  Vector2 canvasPos = c->rootCanvas()->ScreenToCanvas(screenPx);
  local = rt->canvasMatrix().Inverse().Apply(canvasPos);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPx) {
  Vector2 local;
  // Testing in local space keeps the answer right for rotated and scaled elements.
  return ScreenPointToLocalPointInRectangle(rt, screenPx, local) && rt->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToCanvasPosition(const std::function<Vector3(Vector3)>& worldToScreen,
                                                    Vector3 worldPos, const Canvas& canvas, bool* inFront) {
  Vector3 s = worldToScreen ? worldToScreen(worldPos) : Vector3{};
  // A point behind the camera still yields a position, so callers need this flag to hide the
  // widget.
  if (inFront) *inFront = s.z > 0;
  return canvas.rootCanvas()->ScreenToCanvas({s.x, s.y});
}

Vector2 RectTransformUtility::CanvasToParentLocal(const RectTransform* rt, Vector2 canvasPos) {
  // The canvas matrix is the parent's times the local one, so the inverse local matrix cancels the
  // element's own part.
  Affine2 parentToCanvas = rt->canvasMatrix() * rt->localMatrix().Inverse();
  Vector2 local = parentToCanvas.Inverse().Apply(canvasPos);
  Rect pr = rt->parentRect();
  // Measures from the parent's bottom-left corner instead of its pivot.
  return local - pr.min();
}

}  // namespace engine::ui
