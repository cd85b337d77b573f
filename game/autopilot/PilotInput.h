#pragma once
// The autopilot's hands: taps and the stick, sent through the same input
// entries as a real screen, so the game cannot tell the pilot from a player.

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace pomra {

class PilotInput {
 public:
  // Seconds between two taps, so each screen can react to the last one.
  static constexpr float TAP_INTERVAL = 0.35f;
  static constexpr int FINGER = 1;

  // False while a tap is held or the pause after it runs.
  bool Ready() const { return !_down && _wait <= 0; }
  // A finger down at a screen position now, up on the next step.
  void Tap(engine::Vector2 screenPixel);
  // Taps the middle of a UI element; false when it has no rectangle on a canvas.
  bool TapElement(const engine::GameObject* element);
  void Stick(engine::Vector2 direction);
  engine::Vector2 CurrentStick() const { return _stick; }

  // Once per frame, before the decisions of the frame.
  void Step(float unscaledDt);
  // Lets go of everything (a scene change).
  void Release();

  // Where a UI element's middle is on the screen, in pixels (top-left, y down).
  static bool ScreenPointOf(const engine::GameObject* element, engine::Vector2& out);

 private:
  bool _down = false;
  engine::Vector2 _at;
  float _wait = 0;
  engine::Vector2 _stick;
};

}  // namespace pomra
