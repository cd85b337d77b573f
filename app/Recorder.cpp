/*
 * Writes a run to disk as lines of JSON. Open puts down the version and start lines and then hooks
 * into the input; the events that arrive through OnEvents wait until StartupDone or FrameDone
 * writes them out as a frame line. Finish adds the end line and closes the file. Open must come
 * first, since the later calls do nothing while no file is open.
 */
#include "app/Recorder.h"

#include "app/BuildId.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecordText.h"

namespace pomra::app {

std::string Recorder::Open(const std::string& path, const RecordStart& start) {
  _path = path;
  _out.open(path, std::ios::binary | std::ios::trunc);
  if (!_out) return "cannot write the recording " + path;
  RecordVersion version{RECORD_FORMAT, POMRA_VERSION, POMRA_BUILD_ID};
  _line = engine::WriteJson(version);
  WriteLine();
  RecordStart copy = start;
  _line = "{\"start\":" + engine::WriteJson(copy) + "}";
  WriteLine();
  if (_failed) return "cannot write the recording " + path;
  // Hooked up only once both header lines are written, so no frame line can come before them. The
  // callback holds `this` until Finish or the destructor takes it away.
  engine::Input::SetRecorder(
      [this](int64_t frame, const std::vector<engine::InputEvent>& events) { OnEvents(frame, events); });
  return "";
}

void Recorder::OnEvents(int64_t frame, const std::vector<engine::InputEvent>& events) {
  _eventsFrame = frame;
  _events.assign(events.begin(), events.end());
}

void Recorder::StartupDone() {
  if (_eventsFrame == 0 && !_events.empty()) WriteFrame(0, 0);
}

void Recorder::FrameDone(int64_t frame, float dt) { WriteFrame(frame, dt); }

void Recorder::WriteFrame(int64_t frame, float dt) {
  if (!_out.is_open()) return;
  engine::RecordedFrame f;
  f.frame = frame;
  f.dt = dt;
  // Events taken in another frame cannot happen: each frame takes its input once.
  if (_eventsFrame == frame) f.events.swap(_events);
  _line.clear();
  engine::AppendFrameLine(f, _line);
  WriteLine();
  // Hands the event buffer back so its capacity serves the next frame.
  f.events.swap(_events);
  _events.clear();
  _eventsFrame = -1;
}

void Recorder::WriteLine() {
  _line += '\n';
  _out.write(_line.data(), static_cast<std::streamsize>(_line.size()));
  _out.flush();
  // _failed keeps a full disk from logging the same error every frame.
  if (!_out && !_failed) {
    _failed = true;
    engine::Log::Error("cannot write the recording " + _path + " (disk full?); it ends here");
  }
}

void Recorder::Finish(const RecordEnd& end) {
  if (!_out.is_open()) return;
  engine::Input::SetRecorder(nullptr);
  RecordEnd copy = end;
  _line = "{\"end\":" + engine::WriteJson(copy) + "}";
  WriteLine();
  _out.close();
}

Recorder::~Recorder() {
  if (_out.is_open()) engine::Input::SetRecorder(nullptr);
}

}  // namespace pomra::app
