/*
 * Moves the content by drag, by inertia and by spring. Drag events place it relative to where the
 * drag began, while LateUpdate measures its speed during the drag and uses that speed after
 * release. Bounds and Offset tell how far a move would leave the view uncovered, and the moves end
 * in SetContentPosition, which holds locked axes still and tells listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return rectTransform();
}

bool ScrollRect::Bounds(Rect& cb, Rect& vb) const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return false;
  vb = v->rect();
  Affine2 toView = v->canvasMatrix().Inverse() * c->canvasMatrix();
  Rect r = c->rect();
  Vector2 a = toView.Apply(r.min()), b = toView.Apply(r.max());
  cb = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  // Content smaller than the view counts as view-sized, grown about its pivot.
  if (cb.width < vb.width) {
    float extra = vb.width - cb.width;
    cb.x -= extra * c->pivot.x;
    cb.width = vb.width;
  }
  if (cb.height < vb.height) {
    // Content 60 high in a view of 100 with pivot.y 1 gets all 40 extra units below it, so a short
    // list rests at the top.
    float extra = vb.height - cb.height;
    cb.y -= extra * c->pivot.y;
    cb.height = vb.height;
  }
  return true;
}

// Bounds makes the content at least view-sized, so normally just one edge per axis can be inside
// the view. With the view at 0 to 100 and content at 0 to 300, a delta of 20 gives -20.
Vector2 ScrollRect::Offset(Vector2 d) const {
  Rect cb, vb;
  Vector2 off;
  if (movementType == ScrollMovement::Unrestricted || !Bounds(cb, vb)) return off;
  if (horizontal) {
    if (cb.x + d.x > vb.x)
      off.x = vb.x - (cb.x + d.x);
    else if (cb.x + cb.width + d.x < vb.x + vb.width)
      off.x = vb.x + vb.width - (cb.x + cb.width + d.x);
  }
  if (vertical) {
    if (cb.y + d.y > vb.y)
      off.y = vb.y - (cb.y + d.y);
    else if (cb.y + cb.height + d.y < vb.y + vb.height)
      off.y = vb.y + vb.height - (cb.y + cb.height + d.y);
  }
  return off;
}

void ScrollRect::SetContentPosition(Vector2 pos) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) pos.x = c->anchoredPosition.x;
  if (!vertical) pos.y = c->anchoredPosition.y;
  // Listeners hear only real moves, and only after the new position is stored.
  if (pos == c->anchoredPosition) return;
  c->anchoredPosition = pos;
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  // From where the finger went down, so the content stays under it.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view(), e.pressPosition, _pointerStart)) return;
  // This and _pointerStart form a pair that OnDrag measures from, so both are taken at the same
  // moment.
  _contentStart = c->anchoredPosition;
  _velocity = {};
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  Vector2 local;
  if (!_dragging || !c || !RectTransformUtility::ScreenPointToLocalPointInRectangle(view(), e.position, local)) return;
  // Computed from the start of the drag rather than added to the last position, so edge resistance
  // does not build up from event to event.
  Vector2 pos = _contentStart + (local - _pointerStart);
  Vector2 off = Offset(pos - c->anchoredPosition);
  if (movementType == ScrollMovement::Clamped) {
    pos += off;
  } else if (movementType == ScrollMovement::Elastic) {
    // Past the edge the content follows the finger ever more reluctantly.
    Rect cb, vb;
    if (Bounds(cb, vb)) {
      auto rubber = [](float overStretch, float viewSize) {
        return (1 - 1 / (std::fabs(overStretch) * 0.55f / std::max(viewSize, 1.0f) + 1)) * viewSize *
               (overStretch < 0 ? -1.0f : 1.0f);
      };
      // Adding off brings the content back to the edge, and subtracting the rubber value lets it
      // out again by less. A finger 100 past the edge of a 200 view moves it about 43; the
      // overshoot stays below the view's size.
      if (off.x != 0) pos.x = pos.x + off.x - rubber(off.x, vb.width);
      if (off.y != 0) pos.y = pos.y + off.y - rubber(off.y, vb.height);
    }
  }
  SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  // A zero step would divide by zero in the speed measurement below.
  if (dt <= 0) return;
  Vector2 pos = c->anchoredPosition;
  if (!_dragging) {
    Vector2 off = Offset({});
    Vector2 next = pos;
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? next.x : next.y;
      float& v = axis == 0 ? _velocity.x : _velocity.y;
      float o = axis == 0 ? off.x : off.y;
      // Closes dt / elasticity of the remaining gap per frame: with 0.02 s and 0.1 s, a gap of 50
      // shrinks to 40, then 32. The cap of 1 stops a long frame from overshooting.
      if (movementType == ScrollMovement::Elastic && o != 0) {
        // Spring back over about `elasticity` seconds.
        float step = o * std::min(1.0f, dt / std::max(elasticity, 1e-3f));
        p += step;
        v = 0;
      } else if (inertia) {
        // The power makes the slowdown independent of frame rate: at a rate of 0.135, a speed of
        // 1000 is 135 after one second, however many frames that took.
        v *= std::pow(decelerationRate, dt);
        // Decay alone would not reach zero for a long time, so slow drift is cut off.
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == ScrollMovement::Clamped) {
      // Corrects the step before it is applied and stops the axis that met an edge.
      Vector2 o = Offset(next - pos);
      if (o.x != 0) _velocity.x = 0;
      if (o.y != 0) _velocity.y = 0;
      next += o;
    }
    SetContentPosition(next);
  } else if (inertia && _hasPrev) {
    Vector2 now = (pos - _prevPosition) / dt;
    // Blends in a share of the latest speed, a fifth at 0.02 s, so one jerky frame does not set
    // the glide and a finger held still lets it fade.
    _velocity = Vector2::Lerp(_velocity, now, dt * 10);
  }
  _prevPosition = c->anchoredPosition;
  _hasPrev = true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return {};
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    // Content 300 long starting 50 before a view of 100 gives 50 / 200 = 0.25. Content no larger
    // than the view has nowhere to scroll and reports 0.
    return cSize <= vSize ? 0.0f : (vMin - cMin) / (cSize - vSize);
  };
  return {axis(cb.x, cb.width, vb.x, vb.width), axis(cb.y, cb.height, vb.y, vb.height)};
}

void ScrollRect::set_normalizedPosition(Vector2 p) {
  RectTransform* c = content.get();
  Rect cb, vb;
  if (!c || !Bounds(cb, vb)) return;
  Vector2 pos = c->anchoredPosition;
  // Moving the content by d moves its box by d (content under the view, unscaled).
  pos.x += (vb.x - (cb.width - vb.width) * Mathf::Clamp01(p.x)) - cb.x;
  // For p.y of 1, content 300 high and a view of 100, the box's bottom goes 200 below the view's,
  // so the tops meet.
  pos.y += (vb.y - (cb.height - vb.height) * Mathf::Clamp01(p.y)) - cb.y;
  SetContentPosition(pos);
}

}  // namespace engine::ui
