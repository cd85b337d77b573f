// Reading a scripted input file, with errors naming the file, the line and the member.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/internal/JsonParse.h"
#include "engine/input/InputScript.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Turns the text of an input script into a time-ordered list of events. Load reads the file and
// passes its text to Parse, which splits it into lines and gives each one that isn't blank or a
// remark to ReadLine. ReadLine and its helpers throw LineError with the bare reason; Parse adds
// source and line number and returns it as the result's error, so the first bad line ends the
// reading and no script comes back.
struct LineError {
  std::string message;
};

// Finite and within a float, so the narrowing below is defined.
bool IsNumber(const Json& j) { return j.is_number() && std::fabs(j.get<double>()) <= 3.4028234663852886e38; }

Vector2 ReadPoint(const Json& j, const std::string& member) {
  if (!j.is_array() || j.size() != 2 || !IsNumber(j[0]) || !IsNumber(j[1]))
    throw LineError{"member \"" + member + "\": expected [x, y] numbers"};
  return {j[0].get<float>(), j[1].get<float>()};
}

// Zero is allowed; both "t" and "dur" are read through here.
double ReadSeconds(const Json& j, const std::string& member) {
  if (!IsNumber(j) || j.get<double>() < 0) throw LineError{"member \"" + member + "\": expected seconds >= 0"};
  return j.get<double>();
}

InputScriptEvent ReadLine(const std::string& text) {
  Json j;
  std::string error;
  // A line is short: its number says enough about where a syntax error is.
  if (!ParseJson(text, "line", j, error))
    throw LineError{error.find("not valid JSON") != std::string::npos ? "not valid JSON" : error.substr(6)};
  if (!j.is_object()) throw LineError{"expected a JSON object"};
  InputScriptEvent e;
  // Counts the gesture members seen. A second one overwrites fields of `e`, which does no harm
  // because the check after the loop then refuses the line.
  int kinds = 0;
  // Kept apart from the values, since a "t" or "dur" of 0 is valid and looks the same as one left
  // out.
  bool hasT = false, hasDur = false;
  // Members may come in any order. The ordered JSON type keeps the order of the line, so the first
  // faulty member as written is the one reported.
  for (auto& [name, value] : j.items()) {
    if (name == "t") {
      e.t = ReadSeconds(value, name);
      hasT = true;
    } else if (name == "dur") {
      e.dur = ReadSeconds(value, name);
      hasDur = true;
    } else if (name == "tap") {
      e.kind = InputScriptEvent::Kind::Tap;
      e.from = ReadPoint(value, name);
      ++kinds;
    } else if (name == "drag") {
      e.kind = InputScriptEvent::Kind::Drag;
      if (!value.is_array() || value.size() != 2) throw LineError{"member \"drag\": expected [[x0, y0], [x1, y1]]"};
      e.from = ReadPoint(value[0], "drag");
      e.to = ReadPoint(value[1], "drag");
      ++kinds;
    } else if (name == "stick") {
      e.kind = InputScriptEvent::Kind::Stick;
      e.from = ReadPoint(value, name);
      ++kinds;
    } else if (name == "key") {
      e.kind = InputScriptEvent::Kind::Key;
      if (!value.is_string()) throw LineError{"member \"key\": expected a key name"};
      auto k = KeyFromName(value.get<std::string>());
      if (!k) throw LineError{"member \"key\": unknown key \"" + value.get<std::string>() + "\""};
      e.key = *k;
      ++kinds;
    } else {
      throw LineError{"unknown member \"" + name + "\""};
    }
  }
  if (!hasT) throw LineError{"missing member \"t\""};
  if (kinds != 1) throw LineError{"expected exactly one of \"tap\", \"drag\", \"stick\", \"key\""};
  // A tap or key without "dur" keeps 0 and is let go a frame later. A drag or stick must state it,
  // though an explicit 0 passes.
  if (!hasDur && (e.kind == InputScriptEvent::Kind::Drag || e.kind == InputScriptEvent::Kind::Stick))
    throw LineError{"missing member \"dur\""};
  return e;
}

}  // namespace

InputScriptResult InputScript::Parse(const std::string& text, const std::string& source) {
  auto script = std::make_shared<InputScript>();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline cuts at '\n' only, and Load reads in binary, so lines ending in "\r\n" still carry
    // the '\r'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    try {
      InputScriptEvent e = ReadLine(line);
      // Counted over all lines, skipped ones included, so it matches what an editor shows.
      e.line = number;
      script->_events.push_back(e);
    } catch (const LineError& err) {
      return {nullptr, source + ":" + std::to_string(number) + ": " + err.message};
    }
  }
  // Update stops at the first event that isn't due, so with t 2.0 listed before 1.0 the later line
  // would be held up until 2.0. It must happen before the first Update, which keeps pointers into
  // this list.
  std::stable_sort(script->_events.begin(), script->_events.end(),
                   [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.t < b.t; });
  return {script, {}};
}

InputScriptResult InputScript::Load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return {nullptr, path + ": cannot open the input script"};
  std::ostringstream text;
  // An empty file is no error: it gives a script without events, which finished() reports as done
  // at once.
  text << f.rdbuf();
  return Parse(text.str(), path);
}

}  // namespace engine
