// Recorded frames to text and back, with errors naming the member at fault.

#include "engine/input/InputRecordText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/internal/JsonParse.h"
#include "engine/input/KeyCode.h"

namespace engine {

namespace {

using Json = OrderedJson;
using Kind = InputEvent::Kind;

// Writes a recorded frame as one line of JSON and reads such a line back. AppendFrameLine writes
// the frame's own members and calls AppendEvent for its events; ParseFrameLine checks the line and
// passes each entry of "in" to ReadEvent, which picks the kind by the member it finds. The small
// readers check type and range and throw MemberError, which ParseFrameLine catches and turns into
// its error text. Both directions must agree on member names and on their number per kind, as the
// reader rejects extras.
struct MemberError {
  std::string message;
};

// Indexed by PointerPhase when writing, and the index found is cast back to PointerPhase when
// reading, so the order here must match the enum's.
constexpr const char* kPhaseNames[] = {"down", "move", "up", "stationary"};

void AppendPoint(Vector2 p, std::string& out) {
  out += '[';
  AppendExactFloat(p.x, out);
  out += ',';
  AppendExactFloat(p.y, out);
  out += ']';
}

void AppendBool(bool b, std::string& out) { out += b ? "true" : "false"; }

// Into the caller's buffer: a recording writes a line every frame.
void AppendInt(int64_t v, std::string& out) {
  // The longest int64_t takes 20 characters with its sign, so 24 leaves room for the terminator.
  char buf[24];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  out += buf;
}

// Each case leaves its object open and the line after the switch closes it. A member added here
// also needs reading in ReadEvent, and its count in `expected` raised, or the line no longer
// parses.
void AppendEvent(const InputEvent& e, std::string& out) {
  switch (e.kind) {
    case Kind::Key:
      out += "{\"key\":\"";
      out += KeyName(static_cast<KeyCode>(e.code));
      out += "\",\"down\":";
      AppendBool(e.down, out);
      break;
    case Kind::MouseButton:
      out += "{\"mouse\":";
      AppendInt(e.code, out);
      out += ",\"down\":";
      AppendBool(e.down, out);
      out += ",\"at\":";
      AppendPoint(e.position, out);
      break;
    case Kind::MouseMove:
      out += "{\"mouseMove\":";
      AppendPoint(e.position, out);
      break;
    case Kind::Pointer:
      out += "{\"pointer\":";
      AppendInt(e.code, out);
      out += ",\"phase\":\"";
      out += kPhaseNames[static_cast<int>(e.phase)];
      out += "\",\"at\":";
      AppendPoint(e.position, out);
      break;
    case Kind::PadButton:
      out += "{\"pad\":";
      AppendInt(e.pad, out);
      out += ",\"button\":";
      AppendInt(e.code, out);
      out += ",\"down\":";
      AppendBool(e.down, out);
      break;
    case Kind::PadAxis:
      out += "{\"pad\":";
      AppendInt(e.pad, out);
      out += ",\"axis\":";
      AppendInt(e.code, out);
      out += ",\"value\":";
      AppendExactFloat(e.value, out);
      break;
    case Kind::PadRemoved:
      out += "{\"pad\":";
      AppendInt(e.pad, out);
      out += ",\"removed\":true";
      break;
    case Kind::Stick:
      out += "{\"stick\":";
      AppendPoint(e.position, out);
      break;
  }
  out += '}';
}

// Used for members that must be there: operator[] on a const Json has no defined result for a
// missing name, so other lookups first ask contains().
const Json& Member(const Json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) throw MemberError{std::string("missing member \"") + name + "\""};
  return *it;
}

// Accepts whole numbers too, because AppendExactFloat writes 1.0f as "1". The bound is the largest
// finite float; beyond it the narrowing cast would be undefined.
float ReadFloat(const Json& j, const std::string& what) {
  if (!j.is_number() || !std::isfinite(j.get<double>()) || std::fabs(j.get<double>()) > 3.4028234663852886e38)
    throw MemberError{what + ": expected a number"};
  return static_cast<float>(j.get<double>());
}

// Both bounds are inclusive. The range is checked on the 64-bit value, so the cast to int can't
// cut anything off. A number written as 2.0 counts as a float in the JSON library and is refused.
int ReadInt(const Json& j, const char* name, int lo, int hi) {
  if (!j.is_number_integer() || j.get<int64_t>() < lo || j.get<int64_t>() > hi)
    throw MemberError{std::string("member \"") + name + "\": expected a whole number from " + std::to_string(lo) +
                      " to " + std::to_string(hi)};
  return static_cast<int>(j.get<int64_t>());
}

bool ReadBool(const Json& j, const char* name) {
  if (!j.is_boolean()) throw MemberError{std::string("member \"") + name + "\": expected true or false"};
  return j.get<bool>();
}

Vector2 ReadPoint(const Json& j, const char* name) {
  const std::string what = std::string("member \"") + name + "\"";
  if (!j.is_array() || j.size() != 2) throw MemberError{what + ": expected [x, y] numbers"};
  return {ReadFloat(j[0], what), ReadFloat(j[1], what)};
}

// Bound for pointer ids and, on both sides of zero, for pad ids; 1 << 30 still fits an int.
constexpr int kMaxId = 1 << 30;

// The first matching member in the chain decides the kind, and `expected` is the number of members
// that kind has. "button", "axis" and "removed" are looked at only once "pad" is found.
InputEvent ReadEvent(const Json& j) {
  if (!j.is_object()) throw MemberError{"expected an object"};
  InputEvent e;
  size_t expected = 0;
  if (j.contains("key")) {
    e.kind = Kind::Key;
    const Json& k = j["key"];
    // The type is tested before get<std::string>(), which would throw the library's own exception
    // on a non-string, and ParseFrameLine catches only MemberError.
    auto key = k.is_string() ? KeyFromName(k.get<std::string>()) : std::nullopt;
    if (!key || *key == KeyCode::None) throw MemberError{"member \"key\": expected a key name"};
    e.code = static_cast<int>(*key);
    e.down = ReadBool(Member(j, "down"), "down");
    expected = 2;
  } else if (j.contains("mouse")) {
    e.kind = Kind::MouseButton;
    e.code = ReadInt(j["mouse"], "mouse", 0, 2);
    e.down = ReadBool(Member(j, "down"), "down");
    e.position = ReadPoint(Member(j, "at"), "at");
    expected = 3;
  } else if (j.contains("mouseMove")) {
    e.kind = Kind::MouseMove;
    e.position = ReadPoint(j["mouseMove"], "mouseMove");
    expected = 1;
  } else if (j.contains("pointer")) {
    e.kind = Kind::Pointer;
    e.code = ReadInt(j["pointer"], "pointer", 0, kMaxId);
    const Json& phase = Member(j, "phase");
    int found = -1;
    for (int i = 0; i < 4; ++i)
      if (phase.is_string() && phase.get<std::string>() == kPhaseNames[i]) found = i;
    if (found < 0) throw MemberError{"member \"phase\": expected \"down\", \"move\", \"up\" or \"stationary\""};
    e.phase = static_cast<PointerPhase>(found);
    e.position = ReadPoint(Member(j, "at"), "at");
    expected = 3;
  } else if (j.contains("stick")) {
    e.kind = Kind::Stick;
    e.position = ReadPoint(j["stick"], "stick");
    expected = 1;
  } else if (j.contains("pad")) {
    e.pad = ReadInt(j["pad"], "pad", -kMaxId, kMaxId);
    if (j.contains("button")) {
      e.kind = Kind::PadButton;
      e.code = ReadInt(j["button"], "button", 0, static_cast<int>(GamepadButton::Count) - 1);
      e.down = ReadBool(Member(j, "down"), "down");
      expected = 3;
    } else if (j.contains("axis")) {
      e.kind = Kind::PadAxis;
      e.code = ReadInt(j["axis"], "axis", 0, 1);
      e.value = ReadFloat(Member(j, "value"), "member \"value\"");
      expected = 3;
    } else if (j.contains("removed")) {
      e.kind = Kind::PadRemoved;
      // Only true has a meaning here: {"pad":3,"removed":false} is an error rather than an event
      // that does nothing.
      if (!ReadBool(j["removed"], "removed")) throw MemberError{"member \"removed\": expected true"};
      expected = 2;
    } else {
      throw MemberError{"expected one of \"button\", \"axis\", \"removed\" with \"pad\""};
    }
  } else {
    throw MemberError{"expected one of \"key\", \"mouse\", \"mouseMove\", \"pointer\", \"pad\", \"stick\""};
  }
  // Members of another kind beside these would be silently dropped otherwise.
  if (j.size() != expected) throw MemberError{"unexpected members beside the event's own"};
  return e;
}

}  // namespace

void AppendExactFloat(float v, std::string& out) {
  char buf[32];
  // The fewest digits that read back as this float (at most 9 are needed).
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (static_cast<float>(std::strtod(buf, nullptr)) == v) break;
  }
  out += buf;
}

void AppendFrameLine(const RecordedFrame& frame, std::string& out) {
  out += "{\"f\":";
  AppendInt(frame.frame, out);
  // ParseFrameLine demands "dt" above frame 0 and refuses it on frame 0, so this condition must
  // stay the same as the one there.
  if (frame.frame > 0) {
    out += ",\"dt\":";
    AppendExactFloat(frame.dt, out);
  }
  if (!frame.events.empty()) {
    out += ",\"in\":[";
    for (size_t i = 0; i < frame.events.size(); ++i) {
      if (i) out += ',';
      AppendEvent(frame.events[i], out);
    }
    out += ']';
  }
  out += '}';
}

// On Error `frame` may be partly filled, since members are stored as they are read; use it only
// after Frame. With NotFrame it is left untouched.
FrameLineRead ParseFrameLine(std::string_view text, RecordedFrame& frame, std::string& error) {
  Json j;
  if (!ParseJson(text, "line", j, error)) {
    error = "not valid JSON";
    return FrameLineRead::Error;
  }
  if (!j.is_object()) {
    error = "expected a JSON object";
    return FrameLineRead::Error;
  }
  if (!j.contains("f")) return FrameLineRead::NotFrame;
  // Counts from 1 while an event is being read; 0 means that an error belongs to the frame itself.
  size_t event = 0;
  try {
    const Json& f = j["f"];
    if (!f.is_number_integer() || f.get<int64_t>() < 0) throw MemberError{"member \"f\": expected a frame number"};
    frame.frame = f.get<int64_t>();
    // Frame 0 is the input read during start-up, before any time has passed.
    size_t members = 1;
    frame.dt = 0;
    if (frame.frame > 0) {
      frame.dt = ReadFloat(Member(j, "dt"), "member \"dt\"");
      // A step the frame loop would never take: the replay could not follow it.
      if (!(frame.dt > 0.0f) || frame.dt > 0.25f)
        throw MemberError{"member \"dt\": expected seconds above 0, at most 0.25"};
      ++members;
    }
    // The caller may pass the same frame for line after line, so events of an earlier one must go.
    frame.events.clear();
    if (auto in = j.find("in"); in != j.end()) {
      if (!in->is_array()) throw MemberError{"member \"in\": expected a list of events"};
      for (const Json& e : *in) {
        ++event;
        frame.events.push_back(ReadEvent(e));
      }
      // Back to 0, or the member count check below would blame the last event.
      event = 0;
      ++members;
    }
    // `members` holds what this frame may have: "f", plus "dt" above frame 0, plus "in" if
    // present. A frame 0 with "dt" has 2 against 1 and fails.
    if (j.size() != members)
      throw MemberError{frame.frame > 0 ? "unknown member beside \"f\", \"dt\" and \"in\""
                                        : "frame 0 has no \"dt\"; unknown member beside \"f\" and \"in\""};
  } catch (const MemberError& e) {
    // A bad point in the second event reads: member "in", event 2: member "at": expected [x, y]
    // numbers.
    error = event ? "member \"in\", event " + std::to_string(event) + ": " + e.message : e.message;
    return FrameLineRead::Error;
  }
  return FrameLineRead::Frame;
}

}  // namespace engine
