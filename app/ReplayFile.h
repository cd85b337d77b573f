#pragma once
// --replay FILE: a recording read whole before the run starts, so a broken
// or foreign file is refused with its name and line before anything plays.

#include <optional>
#include <string>
#include <vector>

#include "app/RecordFormat.h"
#include "engine/input/InputRecordText.h"

namespace pomra::app {

struct ReplayFile {
  RecordVersion version;
  RecordStart start;
  std::vector<engine::RecordedFrame> frames;  // frame 0 (start-up input) if recorded, then 1, 2, ...
  std::optional<RecordEnd> end;               // none when the recording was cut short

  // The frames that take a step (frame 0 takes none).
  int64_t stepCount() const;
  // The input recorded for `frame`, or null.
  const engine::RecordedFrame* Find(int64_t frame) const;
};

struct ReplayLoad {
  std::optional<ReplayFile> file;
  std::string error;  // "<path>:<line>: <what>"
};

ReplayLoad ParseReplay(const std::string& text, const std::string& source);
ReplayLoad LoadReplay(const std::string& path);

}  // namespace pomra::app
