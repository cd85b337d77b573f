#pragma once
// One pass over the active canvases: every active UI object of each, in
// drawing order, with what its ancestors imply (canvas placement, group
// alpha and interactivity, clip rect). Drawing and ray casts both read it.

#include <vector>

#include "engine/ui/UiGeometry.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct UiElement {
  GameObject* go = nullptr;
  Graphic* graphic = nullptr;  // the first enabled graphic of the object, if any
  Affine2 toCanvas;            // local space to canvas units
  Affine2 fromCanvas;          // its inverse
  Rect rect;                   // the object's rect in local space
  float alpha = 1;             // product of the canvas groups above
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;  // canvas units, when clipped
};

struct CanvasPass {
  Canvas* canvas = nullptr;
  std::vector<UiElement> elements;  // hierarchy order = back to front
};

// Root canvases that are active and enabled, back to front (sorting order,
// then creation order). Layout groups are applied on the way.
void CollectCanvases(std::vector<CanvasPass>& out);

// The top-most graphic hit at a screen point, over every canvas, or null.
GameObject* RaycastScreen(const std::vector<CanvasPass>& passes, Vector2 screenPx);

// Whether selectables on `go` may take input: no canvas group above says otherwise.
bool GroupsAllowInteraction(const GameObject* go);

}  // namespace engine::ui
