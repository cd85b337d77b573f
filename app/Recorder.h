#pragma once
// --record FILE: writes the recording as the run goes, a line per frame,
// flushed each time, so a run that crashes still leaves what led up to it.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/RecordFormat.h"
#include "engine/input/InputEvent.h"

namespace pomra::app {

class Recorder {
 public:
  // Creates the file, writes the version and start lines and starts taking
  // the input's events. Empty string on success, else why not.
  std::string Open(const std::string& path, const RecordStart& start);
  bool IsOpen() const { return _out.is_open(); }
  // After start-up, before the first frame: input read that early.
  void StartupDone();
  // After each frame: its line, with the step it took.
  void FrameDone(int64_t frame, float dt);
  // The end line; stops taking events.
  void Finish(const RecordEnd& end);
  ~Recorder();

 private:
  void OnEvents(int64_t frame, const std::vector<engine::InputEvent>& events);
  void WriteFrame(int64_t frame, float dt);
  void WriteLine();

  std::string _path;
  std::ofstream _out;
  std::string _line;  // kept between frames, so a steady frame does not allocate
  std::vector<engine::InputEvent> _events;
  int64_t _eventsFrame = -1;
  bool _failed = false;
};

}  // namespace pomra::app
