#pragma once
// The on-screen stick. The joystick's own element is the touch area (give it
// a raycast-target graphic, transparent if need be); `background` is the
// base circle and `handle` the knob inside it. A floating stick moves its
// base to where the finger lands and, with hideWhenReleased, shows it only
// while held; a fixed one stays put. Direction() is the knob's offset over
// the base's radius: magnitude 0..1, zero inside the dead zone and after
// release. While no finger is on it, the keys and sticks of engine/input
// (moveAxis, the scripted virtual stick) and SetKeyboardDirection steer it.

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Joystick : public UiBehaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
  ENGINE_COMPONENT(Joystick)
 public:
  Ref<RectTransform> background;
  Ref<RectTransform> handle;
  float handleRange = 1;  // knob travel as a share of the base's radius
  float deadZone = 0;     // magnitudes below this read as 0
  bool fixedPosition = false;
  bool hideWhenReleased = true;  // floating only
  bool readInputModule = true;   // false: only fingers and SetKeyboardDirection

  void Serialize(Archive& ar) override {
    ar("background", background)("handle", handle)("handleRange", handleRange)("deadZone", deadZone)(
        "fixedPosition", fixedPosition)("hideWhenReleased", hideWhenReleased)("readInputModule", readInputModule);
  }

  Vector2 Direction() const;
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  bool isHeld() const { return _pointerId != kNoPointer; }
  // From keys (WASD, arrows) or a game controller; clamped to magnitude 1.
  void SetKeyboardDirection(Vector2 d);

  void Start() override;
  void OnDisable() override { Release(); }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  static constexpr int kNoPointer = -1000;
  void Track(Vector2 screenPx);
  void Release();
  int _pointerId = kNoPointer;
  Vector2 _input;
  Vector2 _keyboard;
};

// The stick that stays where it was placed.
class FixedJoystick : public Joystick {
  ENGINE_COMPONENT(FixedJoystick)
 public:
  FixedJoystick() { fixedPosition = true; }
};

}  // namespace engine::ui
