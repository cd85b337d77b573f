#pragma once
// Pointer input for the UI. Pointer events (fed by the input layer, or by
// tests) are ray-cast against the canvases front to back and handed to the
// handler interfaces of UiBehaviour.h: down and up to the object that took
// the press, a click when the pointer goes up over that same object, enter
// and exit as the pointer crosses objects, and drags once the pointer has
// moved `dragThreshold` pixels from where it went down. A drag that starts
// on something other than the pressed object (a list under a button) ends
// that press without a click.
//
// Each frame (the systems' Update) the pointer events of engine/input are
// fed in, and the canvases are handed to the render system's UI pass once it
// exists. UiInput::Feed takes events from elsewhere (tests, tools).

#include <map>

#include "engine/core/World.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

struct UiPointerEvent {
  enum Phase { Down, Move, Up };
  int pointerId = 0;  // the mouse is kMousePointerId, fingers 1, 2, ...
  Vector2 screenPos;  // screen pixels, top-left origin, y down
  Phase phase = Down;
};

class UiEventSystem final : public WorldSystem {
 public:
  static constexpr int kMousePointerId = 0;  // hovers: no exit when released

  // Null until InstallUiSystem() has run.
  static UiEventSystem* Get();

  void Feed(const UiPointerEvent& e);
  // Forgets every pointer (after the world was reset, or on focus loss).
  void ResetPointers();

  float dragThreshold = 10;     // screen pixels
  bool readInputModule = true;  // false: only UiInput::Feed delivers pointers

  void Update(float dt) override;
  // Puts DrawCanvases into the render system's UI pass, once it exists.
  void HookRenderSystem();

  int pointerDownCount() const { return static_cast<int>(_pointers.size()); }
  bool IsPointerDown(int pointerId) const { return _pointers.count(pointerId) != 0; }
  // The state of a pointer that is down, or null.
  const PointerEventData* pointer(int pointerId) const;
  // Seconds (unscaled) the pointer has been down; 0 when it is up.
  float PressDuration(int pointerId) const;
  // The top-most raycast target under a screen point, or null.
  GameObject* RaycastAt(Vector2 screenPx) const;
  // Whether the pointer is over any raycast target (the game skips its own
  // taps then).
  bool IsPointerOverUi(Vector2 screenPx) const { return RaycastAt(screenPx) != nullptr; }

 private:
  void Enter(PointerEventData& p, GameObject* hit);
  void NoticeRestart();
  std::map<int, PointerEventData> _pointers;
  Ref<GameObject> _hover;
  uint64_t _drawEpoch = 0;
  int64_t _lastFrame = -1;
  bool _drawHooked = false;  // the mouse's hovered object while no button is down
  Vector2 _hoverPos;
};

// The entry point the input layer calls with every pointer change.
struct UiInput {
  static void Feed(const UiPointerEvent& e);
};

}  // namespace engine::ui
