/*
 * Turns a pointer position into a value and the value into anchors. Presses and drags go through
 * SetFromPointer to set_value, which stores the value, redraws and then tells listeners.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Slider::set_value(float v, bool notify) {
  // The limits may be given in either order, but Clamp gets them sorted.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // Compared after clamping and rounding, so dragging within one whole step tells listeners
  // nothing.
  bool changed = v != _value;
  _value = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
  // Works for a reversed range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return maxValue == minValue ? 0.0f : Mathf::Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vector2 screenPx) {
  RectTransform* rt = rectTransform();
  Vector2 local;
  if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPx, local)) return;
  Rect r = rt->rect();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  // Rect x is the left edge measured from the pivot. At width 200 and pivot 0.5, local x 50 gives
  // 150 / 200 = 0.75, or 0.25 when running right to left.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  set_normalizedValue(t);
}

// Only anchors along the slider's axis change, so both parts keep their sizeDelta. At 0.3 a
// reversed fill spans 0.7 to 1 and the handle sits at 0.7.
void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
  auto set = [axis](Vector2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
  if (RectTransform* f = fillRect.get()) {
    // The fill spans from the start edge to the value.
    set(f->anchorMin, reverse ? 1 - t : 0);
    set(f->anchorMax, reverse ? 1 : t);
  }
  if (RectTransform* h = handleRect.get()) {
    set(h->anchorMin, reverse ? 1 - t : t);
    set(h->anchorMax, reverse ? 1 - t : t);
  }
}

}  // namespace engine::ui
