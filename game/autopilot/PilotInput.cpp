/*
 * Turns decisions into pointer and stick events for the engine's input. A tap takes two frames:
 * Tap sends the finger down, and the next Step sends it up at the same point and starts the pause
 * that Ready() waits for. The stick keeps its last direction until another is given.
 */
#include "game/autopilot/PilotInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace pomra {

bool PilotInput::ScreenPointOf(const engine::GameObject* element, engine::Vector2& out) {
  if (!element) return false;
  const auto* rect = element->GetComponent<engine::ui::RectTransform>();
  engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return false;
  out = canvas->CanvasToScreen(rect->canvasBounds().center());
  return true;
}

void PilotInput::Tap(engine::Vector2 screenPixel) {
  if (!Ready()) return;
  _at = screenPixel;
  _down = true;
  engine::Input::InjectPointer(FINGER, engine::PointerPhase::Down, _at);
}

bool PilotInput::TapElement(const engine::GameObject* element) {
  engine::Vector2 at;
  if (!ScreenPointOf(element, at)) return false;
  // Tap drops the request when the pilot is not Ready(), yet true is still returned: it tells that
  // the element has a place on the screen.
  Tap(at);
  return true;
}

void PilotInput::Stick(engine::Vector2 direction) {
  // Only changes are sent, so callers may ask for the same direction each frame.
  if (direction == _stick) return;
  _stick = direction;
  engine::Input::InjectVirtualStick(direction);
}

void PilotInput::Step(float unscaledDt) {
  if (_down) {
    engine::Input::InjectPointer(FINGER, engine::PointerPhase::Up, _at);
    _down = false;
    // The pause counts from the finger's release: at 0.1 s a frame, 0.35 s takes four more steps.
    _wait = TAP_INTERVAL;
    return;
  }
  if (_wait > 0) _wait -= unscaledDt;
}

void PilotInput::Release() {
  if (_down) engine::Input::InjectPointer(FINGER, engine::PointerPhase::Up, _at);
  _down = false;
  Stick({});
}

}  // namespace pomra
