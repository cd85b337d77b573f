#pragma once
// Scripted input (--input FILE): one JSON object per line, times in seconds
// since start, points in the 1080 x 1920 reference layout:
//   {"t": 1.5, "tap": [540, 960]}                       finger down at t, up a frame later
//   {"t": 1.5, "tap": [540, 960], "dur": 1.0}           held (a long press)
//   {"t": 2.0, "drag": [[x0, y0], [x1, y1]], "dur": 0.3} down, a move every frame along the line, up
//   {"t": 3.0, "stick": [0.0, 1.0], "dur": 2.0}         the virtual stick (y up) held, then released
//   {"t": 4.0, "key": "Escape"}                         down at t, up a frame later ("dur" holds it)
// Blank lines and lines starting with # are skipped. Gestures go through the
// same entries as the window's events, so the UI cannot tell them apart.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct InputScriptEvent {
  enum class Kind { Tap, Drag, Stick, Key };
  Kind kind = Kind::Tap;
  double t = 0;    // seconds since start
  double dur = 0;  // seconds; 0 for a tap or key means one frame
  Vector2 from;    // reference coordinates (tap point, drag start), or the stick value
  Vector2 to;      // drag end, reference coordinates
  KeyCode key = KeyCode::None;
  int line = 0;  // in the file, from 1
};

class InputScript;

struct InputScriptResult {
  std::shared_ptr<InputScript> script;  // null on error
  std::string error;                    // "<file>:<line>: member \"tap\": ..."
  explicit operator bool() const { return script != nullptr; }
};

class InputScript {
 public:
  InputScript() = default;
  // Gestures under way point into the event list.
  InputScript(const InputScript&) = delete;
  InputScript& operator=(const InputScript&) = delete;

  static InputScriptResult Load(const std::string& path);
  // `source` names the text in errors.
  static InputScriptResult Parse(const std::string& text, const std::string& source);

  // Delivers everything due by `timeSinceStart` (seconds, real or simulated
  // clock). Call once per frame with a growing time; Input::SetScript does it
  // at the start of every frame.
  void Update(double timeSinceStart);
  // Every event started and every gesture finished.
  bool finished() const;

  const std::vector<InputScriptEvent>& events() const { return _events; }

 private:
  struct Active {
    const InputScriptEvent* event = nullptr;
    int pointerId = 0;
    Vector2 last;  // reference coordinates last sent
  };
  std::vector<InputScriptEvent> _events;  // by start time, file order among equals
  size_t _next = 0;
  std::vector<Active> _active;                   // taps, drags and keys under way
  std::vector<const InputScriptEvent*> _sticks;  // started sticks, oldest first
  Vector2 _stickSent;
};

}  // namespace engine
