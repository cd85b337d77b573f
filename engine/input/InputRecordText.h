#pragma once
// A recorded frame as one line of text: its number, its time step and the
// input events applied in it, as BeginFrame handed them on.
//   {"f": 12, "dt": 0.0333333351, "in": [...]}     "in" left out when empty
// Frame 0 is the input read during start-up, before the first step: no "dt".
// Each event is an object with one member naming its kind:
//   {"key": "Escape", "down": true}
//   {"mouse": 0, "down": true, "at": [x, y]}        button 0 left, 1 right, 2 middle
//   {"mouseMove": [x, y]}
//   {"pointer": 1, "phase": "down", "at": [x, y]}   phase down, move, up or stationary
//   {"pad": 3, "button": 5, "down": true}           in GamepadButton order
//   {"pad": 3, "axis": 0, "value": -0.5}            0 = x, 1 = y (y up)
//   {"pad": 3, "removed": true}
//   {"stick": [x, y]}                               the virtual stick, y up
// Points are screen pixels. Numbers are written so they read back as the
// very same floats, so a replay applies exactly what was recorded.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct RecordedFrame {
  int64_t frame = 0;
  float dt = 0;  // seconds, as the frame used it (unscaled); 0 for frame 0
  std::vector<InputEvent> events;
};

// Appends the frame's line (without a line break) to `out`.
void AppendFrameLine(const RecordedFrame& frame, std::string& out);
// Appends the shortest decimal form of `v` that reads back as the same float.
void AppendExactFloat(float v, std::string& out);

enum class FrameLineRead {
  Frame,     // `frame` filled
  NotFrame,  // a JSON object without "f": some other line of the recording
  Error,     // `error` says which member (events counted from 1)
};
FrameLineRead ParseFrameLine(std::string_view text, RecordedFrame& frame, std::string& error);

}  // namespace engine
