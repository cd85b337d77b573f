#pragma once
// One event as every source hands it to the input: the window's event pump,
// a scripted input file, the autopilot, or a recording played back. A
// frame's input is the state these events leave when applied in order.

#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Stationary };

struct InputEvent {
  enum class Kind { Key, MouseButton, MouseMove, Pointer, PadButton, PadAxis, PadRemoved, Stick };
  Kind kind = Kind::Key;
  int code = 0;  // key, mouse button, pad button, pad axis (0 = x, 1 = y) or pointer id
  bool down = false;
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;  // screen pixels; the stick value for Stick
  int pad = 0;       // controller instance
  float value = 0;   // pad axis, -1..1

  bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
