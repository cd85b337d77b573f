#pragma once
// The base of UI components and the pointer-handler interfaces the event
// system calls. A component takes an event by deriving from the interface;
// the event goes to the first object, from the one hit upwards, that has a
// component with that interface.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
// Complete, not forward-declared: the widgets hold Ref<RectTransform>, whose
// Bind needs the type wherever a Ref is instantiated (clang insists).
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class UiBehaviour : public Behaviour {
 public:
  RectTransform* rectTransform() const;
};

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;              // screen pixels (top-left, y down)
  Vector2 delta;                 // screen pixels since the last event of this pointer
  Vector2 pressPosition;         // where the pointer went down
  double pressTime = 0;          // Time::unscaledTime() when it went down (seconds)
  Ref<GameObject> pointerEnter;  // the object under the pointer (the raycast hit)
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> pointerDrag;   // the object that takes drags
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;  // a handler may mark the event consumed
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// A list of listeners (onClick, onValueChanged). Listeners added while it is
// being invoked run from the next call on.
template <class... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> fn) { _listeners.push_back(std::move(fn)); }
  void RemoveAllListeners() { _listeners.clear(); }
  size_t listenerCount() const { return _listeners.size(); }
  void Invoke(Args... args) {
    auto copy = _listeners;
    for (auto& fn : copy)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> _listeners;
};

}  // namespace engine::ui
