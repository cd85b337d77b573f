#pragma once
// The root of a UI tree: it maps the reference resolution onto the screen.
// Scaling keeps the reference resolution's proportions in one dimension: with
// `matchWidthOrHeight` 0 the canvas is always `referenceResolution.x` units
// wide, with 1 always `referenceResolution.y` units tall, blended (in log
// space) between. Canvases draw and take input in ascending `sortingOrder`
// (ties by creation order), so a higher order is in front.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Behaviour {
  ENGINE_COMPONENT(Canvas)
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceCamera;
  int sortingOrder = 0;
  bool scaleWithScreenSize = true;          // false: one canvas unit per screen pixel
  Vector2 referenceResolution{1080, 1920};  // canvas units
  float matchWidthOrHeight = 0;             // 0 = width, 1 = height
  float planeDistance = 100;                // camera mode: units in front of the camera (kept for documents)

  void Serialize(Archive& ar) override {
    ar("renderMode", renderMode)("sortingOrder", sortingOrder)("scaleWithScreenSize", scaleWithScreenSize)(
        "referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight)("planeDistance",
                                                                                              planeDistance);
  }

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas size in canvas units for the current screen.
  Vector2 size() const;
  // Without a canvas above it in the hierarchy.
  bool isRootCanvas() const;
  // The root canvas this one belongs to (itself when it is a root).
  Canvas* rootCanvas() const;

  // Screen pixels (top-left, y down) to canvas units (bottom-left, y up) and back.
  Vector2 ScreenToCanvas(Vector2 screenPx) const;
  Vector2 CanvasToScreen(Vector2 canvasPos) const;

  // The screen size the canvases lay out for; by default the engine's Screen.
  static Vector2 ScreenSize();

  // Every canvas that came to life and is not destroyed, in no set order:
  // drawing and input find canvases here, not by scanning the world each frame.
  static const std::vector<Canvas*>& Registered();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine::ui
