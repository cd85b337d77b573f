/*
 * Turns one finger's position into a direction and moves the knob to match. Pressing claims the
 * stick for that pointer and may move the base; drags and the release count only for the same
 * pointer. Without a finger, Direction() adds up the other inputs instead.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {
Vector2 ClampMagnitude(Vector2 v, float max) {
  float m = v.magnitude();
  return m > max && m > 0 ? v * (max / m) : v;
}
void Show(RectTransform* rt, bool shown) {
  if (rt && rt->gameObject()->activeSelf() != shown) rt->gameObject()->SetActive(shown);
}
}  // namespace

Vector2 Joystick::Direction() const {
  Vector2 d = _input;
  if (!isHeld()) {
    d = _keyboard;
    if (readInputModule) d += Input::moveAxis() + Input::virtualStick();
  }
  d = ClampMagnitude(d, 1);
  // The dead zone cuts without rescaling: at 0.2, a push of 0.19 reads as 0 and one of 0.2 stays
  // 0.2.
  return d.magnitude() < deadZone ? Vector2{} : d;
}

void Joystick::SetKeyboardDirection(Vector2 d) { _keyboard = ClampMagnitude(d, 1); }

void Joystick::Start() {
  if (!fixedPosition && hideWhenReleased) Show(background.get(), false);
}

void Joystick::OnPointerDown(PointerEventData& e) {
  if (isHeld()) return;  // one finger steers
  _pointerId = e.pointerId;
  RectTransform* bg = background.get();
  if (bg && !fixedPosition) {
    // The base's pivot goes where the finger landed, in the base's parent space.
    Vector2 local;
    if (RectTransform* parent = bg->parentRectTransform();
        parent && RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, e.position, local)) {
      // The base's pivot in its parent's space; shifting the anchored position by the difference
      // puts it under the finger. This comes before Track(), which measures from the base.
      Vector2 pivotNow = bg->localMatrix().Apply({0, 0});
      bg->anchoredPosition += local - pivotNow;
    }
    Show(bg, true);
  }
  Track(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (e.pointerId == _pointerId) Track(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == _pointerId) Release();
}

void Joystick::Track(Vector2 screenPx) {
  RectTransform* bg = background.get();
  if (!bg) bg = rectTransform();
  Vector2 local;
  // When the point cannot be converted, the last direction stays.
  if (!bg || !RectTransformUtility::ScreenPointToLocalPointInRectangle(bg, screenPx, local)) return;
  Rect r = bg->rect();
  // For a 200 x 160 base the radius is 80, so a finger 120 to the right is clamped to 1. The
  // minimum of 1 avoids dividing by zero.
  float radius = std::max(1.0f, std::min(r.width, r.height) * 0.5f);
  _input = ClampMagnitude((local - r.center()) / radius, 1);
  if (RectTransform* h = handle.get()) h->anchoredPosition = _input * radius * handleRange;
}

// Also runs on disable, so a stick switched off while held does not keep steering.
void Joystick::Release() {
  _pointerId = kNoPointer;
  _input = {};
  if (RectTransform* h = handle.get()) h->anchoredPosition = {};
  if (!fixedPosition && hideWhenReleased) Show(background.get(), false);
}

}  // namespace engine::ui
