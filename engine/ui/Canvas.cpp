/*
 * Derives a canvas's scale from the screen size and converts points between screen pixels and
 * canvas units. A nested canvas uses the scale of its outermost ancestor canvas. Awake and
 * OnDestroy maintain a shared list of raw pointers that does not own the canvases.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine::ui {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> r;
  return r;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Registered() { return Registry(); }
void Canvas::Awake() { Registry().push_back(this); }
void Canvas::OnDestroy() { std::erase(Registry(), this); }

Vector2 Canvas::ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  Vector2 screen = ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return 1.0f;
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // Blending logarithms treats doubling and halving as equal opposites: ratios 2 and 0.5 at m =
  // 0.5 give 2^0 = 1, where a plain average gives 1.25.
  float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * m);
}

Vector2 Canvas::size() const { return ScreenSize() / scaleFactor(); }

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
  Canvas* found = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

Vector2 Canvas::ScreenToCanvas(Vector2 px) const {
  float s = scaleFactor();
  // The y axis is flipped: pixel y equal to the screen height becomes canvas y 0.
  return {px.x / s, (ScreenSize().y - px.y) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  float s = scaleFactor();
  return {p.x * s, ScreenSize().y - p.y * s};
}

}  // namespace engine::ui
