// Recording input: the frame line's text form and the hooks at BeginFrame.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/InputRecordText.h"
#include "tests/engine/input/InputFixture.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// Builds one event with every field set explicitly, so that comparing whole events also covers the
// fields a kind has no use for. Pad and value default to 0 because only the pad kinds below pass
// them.
InputEvent Event(Kind kind, int code, bool down, PointerPhase phase, Vector2 at, int pad = 0, float value = 0) {
  InputEvent e;
  e.kind = kind;
  e.code = code;
  e.down = down;
  e.phase = phase;
  e.position = at;
  e.pad = pad;
  e.value = value;
  return e;
}

// Writes the frame as text and parses that text into a fresh frame, so nothing of the input can
// leak into the result. A failed parse is reported with the text and the parser's message, but the
// frame is still returned and the caller's own comparisons run too.
RecordedFrame RoundTrip(const RecordedFrame& in) {
  std::string text;
  AppendFrameLine(in, text);
  RecordedFrame out;
  std::string error;
  EXPECT_EQ(ParseFrameLine(text, out, error), FrameLineRead::Frame) << text << ": " << error;
  return out;
}

TEST(InputRecordText, EveryKindOfEventReadsBackExactly) {
  // Values a decimal form with too few digits would round: a replay applying
  // them one bit off would drift.
  const float third = 1.0f / 3.0f, tiny = 1e-7f, odd = 1079.517f;
  RecordedFrame f;
  f.frame = 41;
  f.dt = 1.0f / 30.0f;
  f.events = {
      Event(Kind::Key, static_cast<int>(KeyCode::Escape), true, PointerPhase::Down, {}),
      Event(Kind::MouseButton, 2, false, PointerPhase::Down, {odd, third}),
      Event(Kind::MouseMove, 0, false, PointerPhase::Down, {-tiny, 1919.999f}),
      Event(Kind::Pointer, 3, false, PointerPhase::Stationary, {third * 1000, odd}),
      Event(Kind::Pointer, 1, false, PointerPhase::Up, {0, 0}),
      Event(Kind::PadButton, static_cast<int>(GamepadButton::DpadRight), true, PointerPhase::Down, {}, -7),
      Event(Kind::PadAxis, 1, false, PointerPhase::Down, {}, 2, -third),
      Event(Kind::PadRemoved, 0, false, PointerPhase::Down, {}, 5),
      Event(Kind::Stick, 0, false, PointerPhase::Down, {0.70710677f, -0.70710677f}),
  };
  // The comparisons that follow are exact, with no tolerance: a float that came back one step off
  // would fail here.
  RecordedFrame back = RoundTrip(f);
  EXPECT_EQ(back.frame, 41);
  EXPECT_EQ(back.dt, f.dt);
  EXPECT_EQ(back.events, f.events);
}

// Runs the whole key list through the text once for each step length, so a key without a readable
// name or a step that loses digits shows up.
TEST(InputRecordText, EveryKeyAndAwkwardStepReadsBack) {
  RecordedFrame f;
  f.frame = 1;
  // Odd codes are written as releases and even ones as presses, so both states of the down flag
  // pass through the text.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
    f.events.push_back(Event(Kind::Key, k, k % 2 == 0, PointerPhase::Down, {}));
  // The nextafter value is the very next float above 1/30, so the two must be written with enough
  // digits to stay apart. 0.25 is the longest step the parser accepts, and 1e-6 checks a very
  // small one.
  for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 0.25f, std::nextafter(1.0f / 30.0f, 1.0f), 1e-6f}) {
    f.dt = dt;
    RecordedFrame back = RoundTrip(f);
    EXPECT_EQ(back.dt, dt);
    EXPECT_EQ(back.events, f.events);
  }
}

// The frame number is left at its default, which is the start-up frame. The writer must leave out
// "dt" there, because the parser rejects a frame 0 that has one, as the table of broken lines
// shows.
TEST(InputRecordText, FrameZeroIsStartUpInputWithoutAStep) {
  RecordedFrame f;
  f.events = {Event(Kind::Key, static_cast<int>(KeyCode::Return), true, PointerPhase::Down, {})};
  std::string text;
  AppendFrameLine(f, text);
  EXPECT_EQ(text.find("dt"), std::string::npos) << text;
  EXPECT_EQ(RoundTrip(f).events, f.events);
}

// NotFrame is kept apart from Error so that a reader of the recording can tell a valid line of
// another sort from a damaged one.
TEST(InputRecordText, OtherLinesOfTheRecordingAreNotFrames) {
  RecordedFrame f;
  std::string error;
  EXPECT_EQ(ParseFrameLine("{\"end\": {\"frames\": 3}}", f, error), FrameLineRead::NotFrame);
}

// A line the parser must refuse, with a piece of the message it must give. The piece may start in
// the middle of the message.
struct BadLine {
  const char* text;
  const char* error;
};

// Events inside "in" are counted from 1 in the messages: in the case with a stick followed by a
// pointer without a phase, the fault is in event 2. The coordinate 1e39 is well-formed JSON but
// lies beyond the largest float, about 3.4e38, so it is refused as a number.
TEST(InputRecordText, BrokenLinesSayWhichMember) {
  const BadLine cases[] = {
      {"{\"f\": 1,", "not valid JSON"},
      {"[1, 2]", "expected a JSON object"},
      {"{\"f\": -1, \"dt\": 0.03}", "member \"f\": expected a frame number"},
      {"{\"f\": 1.5, \"dt\": 0.03}", "member \"f\": expected a frame number"},
      {"{\"f\": 1}", "missing member \"dt\""},
      {"{\"f\": 1, \"dt\": 0}", "member \"dt\": expected seconds above 0, at most 0.25"},
      {"{\"f\": 1, \"dt\": 0.5}", "member \"dt\": expected seconds above 0, at most 0.25"},
      {"{\"f\": 1, \"dt\": \"fast\"}", "member \"dt\": expected a number"},
      {"{\"f\": 1, \"dt\": 0.03, \"speed\": 2}", "unknown member beside \"f\", \"dt\" and \"in\""},
      {"{\"f\": 0, \"dt\": 0.03}", "frame 0 has no \"dt\""},
      {"{\"f\": 1, \"dt\": 0.03, \"in\": {}}", "member \"in\": expected a list of events"},
      {"{\"f\": 1, \"dt\": 0.03, \"in\": [{\"key\": \"Nope\", \"down\": true}]}",
       "member \"in\", event 1: member \"key\": expected a key name"},
      {"{\"f\": 1, \"dt\": 0.03, \"in\": [{\"stick\": [0, 1]}, {\"pointer\": 1, \"at\": [1, 2]}]}",
       "member \"in\", event 2: missing member \"phase\""},
      {"{\"f\": 1, \"dt\": 0.03, \"in\": [{\"pointer\": 1, \"phase\": \"sideways\", \"at\": [1, 2]}]}",
       "event 1: member \"phase\": expected \"down\", \"move\", \"up\" or \"stationary\""},
      {"{\"f\": 1, \"dt\": 0.03, \"in\": [{\"pointer\": 1, \"phase\": \"up\", \"at\": [1e39, 2]}]}",
       "event 1: member \"at\": expected a number"},
      {"{\"f\": 1, \"dt\": 0.03, \"in\": [{\"key\": \"A\", \"down\": true, \"at\": [1, 2]}]}",
       "event 1: unexpected members beside the event's own"},
      {"{\"f\": 1, \"dt\": 0.03, \"in\": [{\"mouse\": 3, \"down\": true, \"at\": [1, 2]}]}",
       "event 1: member \"mouse\": expected a whole number from 0 to 2"},
      {"{\"f\": 1, \"dt\": 0.03, \"in\": [{\"pad\": 1, \"button\": 12, \"down\": true}]}",
       "event 1: member \"button\": expected a whole number from 0 to 11"},
      {"{\"f\": 1, \"dt\": 0.03, \"in\": [{\"pad\": 1}]}", "expected one of \"button\", \"axis\", \"removed\""},
      {"{\"f\": 1, \"dt\": 0.03, \"in\": [{\"tap\": [1, 2]}]}", "event 1: expected one of \"key\""},
      {"{\"f\": 1, \"dt\": 0.03, \"in\": [7]}", "event 1: expected an object"},
  };
  for (const BadLine& c : cases) {
    RecordedFrame f;
    std::string error;
    EXPECT_EQ(ParseFrameLine(c.text, f, error), FrameLineRead::Error) << c.text;
    // Searches for the expected text instead of comparing it whole, because many entries leave out
    // the leading part that names the "in" member.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\n  gave: " << error;
  }
}

// Gives the hook tests the fixture's fresh input and event builders under a suite name of their
// own.
class InputRecordHooks : public testing::InputTest {};

TEST_F(InputRecordHooks, TheRecorderSeesEachFrameItsOwnEventsInOrder) {
  std::vector<std::pair<int64_t, std::vector<InputEvent>>> seen;
  // The events are copied into the list, since the recorder only gets a reference to them. The
  // lambda refers to a local vector, so no frame may run with this recorder once the test body has
  // ended.
  Input::SetRecorder([&seen](int64_t frame, const std::vector<InputEvent>& events) { seen.push_back({frame, events}); });
  Send(Key(SDL_SCANCODE_A, true));
  Send(MouseButton(10, 20, true));
  Frame();
  Frame();
  Send(Key(SDL_SCANCODE_A, false));
  Frame();
  ASSERT_EQ(seen.size(), 3u);  // one call per frame, a quiet frame too
  // Frame numbers start at 1 for the first Frame after the reset in SetUp, so input for frame 0
  // can only come from before it.
  EXPECT_EQ(seen[0].first, 1);
  ASSERT_EQ(seen[0].second.size(), 2u);
  EXPECT_EQ(seen[0].second[0].kind, Kind::Key);
  EXPECT_EQ(seen[0].second[1].kind, Kind::MouseButton);
  EXPECT_EQ(seen[0].second[1].position, Vector2(10, 20));
  EXPECT_TRUE(seen[1].second.empty());
  EXPECT_EQ(seen[2].first, 3);
  ASSERT_EQ(seen[2].second.size(), 1u);
  // The release was sent after the second Frame, so it belongs to frame 3 and not to the quiet
  // frame before it.
  EXPECT_FALSE(seen[2].second[0].down);
}

// Playback and recorder are installed together to show their order: playback supplies the frame's
// events first, then the recorder sees what was applied.
TEST_F(InputRecordHooks, PlaybackReplacesWhatTheSourcesHandIn) {
  const InputEvent b = Event(Kind::Key, static_cast<int>(KeyCode::B), true, PointerPhase::Down, {});
  std::vector<InputEvent> recorded;
  Input::SetPlayback([&b](int64_t frame, std::vector<InputEvent>& events) {
    // The callback only appends, yet the result below holds nothing but B, so the list it is given
    // does not contain the events queued by Send or InjectPointer. Frame 1 gets no events at all.
    if (frame == 2) events.push_back(b);
  });
  Input::SetRecorder([&recorded](int64_t, const std::vector<InputEvent>& events) {
    recorded.insert(recorded.end(), events.begin(), events.end());
  });
  Frame();
  Send(Key(SDL_SCANCODE_A, true));  // the window's, or the autopilot's: not part of the replay
  Input::InjectPointer(1, PointerPhase::Down, {5, 5});
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  // The injected finger is dropped along with the A key: playback shuts out both ways of handing
  // input in.
  EXPECT_EQ(Input::touchCount(), 0);
  // What a recording of the replay would hold is what the replay applied.
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0], b);
  // Clearing the callback gives control back to the ordinary sources, and the next key sent is
  // applied again.
  Input::SetPlayback(nullptr);
  Send(Key(SDL_SCANCODE_A, true));
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

}  // namespace
}  // namespace engine
