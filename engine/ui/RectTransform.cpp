/*
 * Works out where elements lie by asking upwards: an element's rect needs its parent's rect, and
 * so on until a root canvas gives its size or an object without a RectTransform gives an empty
 * rect. Nothing is cached, so each call sees the current anchors but pays for the walk.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
bool IsRootCanvasObject(const GameObject* go) {
  auto* c = go->GetComponent<Canvas>();
  return c && c->isRootCanvas();
}
}  // namespace

Rect RectOf(const GameObject* go) {
  // Checked first because a root canvas has its origin at the bottom-left corner, not at a pivot;
  // the fields of a RectTransform beside it are ignored.
  if (IsRootCanvasObject(go)) {
    Vector2 s = go->GetComponent<Canvas>()->size();
    return {0, 0, s.x, s.y};
  }
  if (auto* rt = go->GetComponent<RectTransform>()) return rt->rect();
  return {};
}

RectTransform* RectTransform::parentRectTransform() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? RectOf(p->gameObject()) : Rect{};
}

Rect RectTransform::rect() const {
  if (IsRootCanvasObject(gameObject())) return RectOf(gameObject());
  return RectIn(parentRect());
}

// With a parent 400 wide, anchors 0 to 1, sizeDelta -20 and pivot 0.5, the width is 380 and x is
// -190.
Rect RectTransform::RectIn(Rect pr) const {
  float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Affine2 RectTransform::localMatrix() const {
  if (IsRootCanvasObject(gameObject())) return {};
  return LocalMatrixIn(parentRect());
}

Affine2 RectTransform::LocalMatrixIn(Rect pr) const {
  Vector2 ref{pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
              pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
  Vector3 s = transform()->localScale();
  float angle = transform()->localEulerAngles().z;
  // Rotation and scale act before the move, so the element turns and grows about its own pivot.
  return Affine2::Translate(ref + anchoredPosition) * Affine2::RotateScale(angle, {s.x, s.y});
}

Affine2 RectTransform::canvasMatrix() const {
  Affine2 m = localMatrix();
  for (Transform* p = transform()->parent(); p; p = p->parent()) {
    GameObject* go = p->gameObject();
    // The root canvas's local space already is canvas space, so its matrix must not be added.
    if (IsRootCanvasObject(go)) break;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) break;
    m = rt->localMatrix() * m;
  }
  return m;
}

void RectTransform::GetCanvasCorners(Vector2 out[4]) const {
  Rect r = rect();
  Affine2 m = canvasMatrix();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y + r.height});
  out[3] = m.Apply({r.x + r.width, r.y});
}

Rect RectTransform::canvasBounds() const {
  Vector2 c[4];
  GetCanvasCorners(c);
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    // Rotation or negative scale can put any corner at the extreme, so all four are compared.
    x0 = std::min(x0, c[i].x), y0 = std::min(y0, c[i].y);
    x1 = std::max(x1, c[i].x), y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

// Solves RectIn for sizeDelta: 300 wide in a parent of 400 with anchors 0 to 1 stores -100. The
// pivot stays where it is and the edges move around it.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = parentRect();
  if (axis == 0)
    sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

}  // namespace engine::ui
