/*
 * Fills declared members from a parsed JSON document and builds a document from them, both behind
 * the Archive interface. The reader keeps a stack of scopes, one per open object or array, and
 * looks values up through the top one; the writer keeps a stack of pointers to the containers it
 * is filling. Reading does not stop at a bad value: the error is recorded with its path and the
 * target is left alone. JsonInput and JsonOutput own the document and the archive working on it,
 * and begin and end calls must pair up.
 */
#include "engine/core/internal/JsonArchive.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>

#include "engine/core/Json.h"
#include "engine/core/internal/JsonParse.h"

namespace engine {

// ---------------------------------------------------------------- reading

JsonReader::JsonReader(const OrderedJson& root, std::string source, bool rejectUnknown)
    : _source(std::move(source)), _rejectUnknown(rejectUnknown) {
  // The root scope hands out the document itself to the first unnamed visit.
  _stack.push_back(Scope{&root, "", 0, {}, false});
}

// Child has already moved nextIndex past the element being reported, hence the minus one: after
// handing out the fourth element nextIndex is 4 and the path reads "rows[3]".
std::string JsonReader::PathOf(const char* name) const {
  const Scope& s = _stack.back();
  if (_stack.size() == 1) return name ? std::string(name) : std::string("(root)");
  if (name) return s.path.empty() ? std::string(name) : s.path + "." + name;
  return s.path + "[" + std::to_string(s.nextIndex == 0 ? 0 : s.nextIndex - 1) + "]";
}

void JsonReader::FailAt(const char* name, const std::string& message) {
  _errors.push_back(_source + ": " + PathOf(name) + ": " + message);
}

void JsonReader::Fail(const std::string& message) {
  const Scope& s = _stack.back();
  _errors.push_back(_source + ": " + (s.path.empty() ? std::string("(root)") : s.path) + ": " + message);
}

void JsonReader::Require(const char* name) {
  const OrderedJson* node = _stack.back().node;
  if (name && node->is_object() && node->find(name) == node->end()) FailAt(name, "missing");
}

// Opens the top object as a scope of its own. The stack is then two deep, so Child records the
// members asked for and CloseObject can report the rest, with `path` as the prefix of their
// errors.
bool JsonReader::EnterRoot(const std::string& path) {
  const OrderedJson* root = _stack.front().node;
  if (!root->is_object()) {
    _errors.push_back(_source + ": " + path + ": expected an object");
    return false;
  }
  _stack.push_back(Scope{root, path, 0, {}, false});
  return true;
}

// Counts the key as seen without reading it, so CloseObject does not report it as unknown.
void JsonReader::AllowMember(const std::string& key) { _stack.back().seen.push_back(key); }

// Finds the value for the next visit, or null when it is absent, which callers treat as "keep the
// default" and not as an error. At the root an unnamed visit gets the whole document. Deeper down,
// an unnamed visit takes the next array element, and a named one is noted as seen even if the
// member is missing.
const OrderedJson* JsonReader::Child(const char* name) {
  Scope& s = _stack.back();
  if (_stack.size() == 1) {
    if (name) {
      if (!s.node->is_object()) return nullptr;
      auto it = s.node->find(name);
      return it == s.node->end() ? nullptr : &*it;
    }
    return s.node;
  }
  if (!name) {
    if (!s.node->is_array() || s.nextIndex >= s.node->size()) return nullptr;
    return &(*s.node)[s.nextIndex++];
  }
  s.seen.emplace_back(name);
  auto it = s.node->find(name);
  return it == s.node->end() ? nullptr : &*it;
}

namespace {
// Both powers of two are exact as doubles, while the largest 64-bit integers are not and would
// round up to them. That is why the upper limit is tested with >= against the power itself.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// A JSON number as a float, or false when it does not fit one (1e39 is beyond
// a float; writing it back would give null, which no reader accepts).
template <class T>
bool FitsFloat(const OrderedJson& j, T& out) {
  double d = j.get<double>();
  if (!std::isfinite(d)) return false;
  if constexpr (std::is_same_v<T, float>) {
    // The shortest text of the largest float reads back a little above it;
    // anything that rounds to it is it.
    constexpr double kLargest = std::numeric_limits<float>::max();
    constexpr double kRoundsToLargest = 3.4028235677973366e38;  // the largest float plus half a step
    if (std::fabs(d) >= kRoundsToLargest) return false;
    // Text such as 3.4028235e38 lies slightly above the largest float; it is pulled back to that
    // float with its sign kept.
    if (std::fabs(d) > kLargest) d = std::copysign(kLargest, d);
  }
  out = static_cast<T>(d);
  return true;
}
}  // namespace

// Writes `v` only once the number is known to fit, so a failure leaves the default in place. For
// integer targets 3.0 is accepted as 3, 3.5 is not an integer, and -1 into an unsigned type is out
// of range.
template <class T>
void JsonReader::ReadNumber(const char* name, T& v, const char* what) {
  const OrderedJson* j = Child(name);
  if (!j) return;
  if (!j->is_number()) return FailAt(name, std::string("expected ") + what);
  if constexpr (std::is_floating_point_v<T>) {
    T f{};
    if (!FitsFloat(*j, f)) return FailAt(name, "number out of range");
    v = f;
  } else {
    // Either a non-negative magnitude or a negative value, checked against T
    // before any conversion (a cast of an out-of-range double is undefined).
    bool negative = false;
    uint64_t u = 0;
    int64_t i = 0;
    if (j->is_number_unsigned()) {
      u = j->get<uint64_t>();
    } else if (j->is_number_integer()) {
      i = j->get<int64_t>();
      negative = i < 0;
      if (!negative) u = static_cast<uint64_t>(i);
    } else {
      double d = j->get<double>();
      if (!std::isfinite(d) || d != std::trunc(d)) return FailAt(name, std::string("expected ") + what);
      // The lower test is strict because -2^63 itself still fits an int64_t.
      if (d >= kTwoTo64 || d < -kTwoTo63) return FailAt(name, "number out of range");
      negative = d < 0;
      if (negative)
        i = static_cast<int64_t>(d);
      else
        u = static_cast<uint64_t>(d);
    }
    if (negative) {
      if constexpr (std::is_unsigned_v<T>) {
        return FailAt(name, "number out of range");
      } else {
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min())) return FailAt(name, "number out of range");
        v = static_cast<T>(i);
      }
    } else {
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return FailAt(name, "number out of range");
      v = static_cast<T>(u);
    }
  }
}

void JsonReader::Value(const char* name, bool& v) {
  const OrderedJson* j = Child(name);
  if (!j) return;
  if (!j->is_boolean()) return FailAt(name, "expected true or false");
  v = j->get<bool>();
}
void JsonReader::Value(const char* name, int32_t& v) { ReadNumber(name, v, "an integer"); }
void JsonReader::Value(const char* name, int64_t& v) { ReadNumber(name, v, "an integer"); }
void JsonReader::Value(const char* name, uint32_t& v) { ReadNumber(name, v, "a non-negative integer"); }
void JsonReader::Value(const char* name, uint64_t& v) { ReadNumber(name, v, "a non-negative integer"); }
void JsonReader::Value(const char* name, float& v) { ReadNumber(name, v, "a number"); }
void JsonReader::Value(const char* name, double& v) { ReadNumber(name, v, "a number"); }
void JsonReader::Value(const char* name, std::string& v) {
  const OrderedJson* j = Child(name);
  if (!j) return;
  if (!j->is_string()) return FailAt(name, "expected a string");
  v = j->get<std::string>();
}

// Takes at most four numbers. They go into a local buffer first, so one that is out of range
// leaves all of `v` untouched; with three numbers for a colour, v[3] keeps the value it had.
void JsonReader::Floats(const char* name, float* v, size_t n) {
  const OrderedJson* j = Child(name);
  if (!j) return;
  bool ok = j->is_array() && (j->size() == n || (n == 4 && j->size() == 3));  // colours may omit alpha
  if (ok)
    for (auto& e : *j) ok = ok && e.is_number();
  if (!ok) return FailAt(name, "expected an array of " + std::to_string(n) + " numbers");
  float read[4] = {};
  for (size_t i = 0; i < j->size(); ++i)
    if (!FitsFloat((*j)[i], read[i])) return FailAt(name, "number out of range");
  for (size_t i = 0; i < j->size(); ++i) v[i] = read[i];
}

bool JsonReader::BeginObject(const char* name) {
  const OrderedJson* j = Child(name);
  if (!j) return false;
  if (!j->is_object()) {
    FailAt(name, "expected an object");
    return false;
  }
  // An unnamed root gets an empty path instead of PathOf's "(root)", so its members are reported
  // as "rows" and not "(root).rows".
  std::string path = _stack.size() == 1 ? (name ? name : "") : PathOf(name);
  _stack.push_back(Scope{j, path, 0, {}, false});
  return true;
}

// Ends the scope and, in strict mode, reports each key in the document that was neither visited
// nor allowed. This works only after the members have been visited, since the visits fill `seen`.
void JsonReader::CloseObject() {
  Scope& s = _stack.back();
  if (_rejectUnknown && s.node->is_object()) {
    for (auto it = s.node->begin(); it != s.node->end(); ++it) {
      if (std::find(s.seen.begin(), s.seen.end(), it.key()) == s.seen.end())
        _errors.push_back(_source + ": " + (s.path.empty() ? std::string("(root)") : s.path) + ": unknown member '" +
                          it.key() + "'");
    }
  }
  _stack.pop_back();
}

void JsonReader::EndObject() { CloseObject(); }

bool JsonReader::BeginArray(const char* name, size_t& size) {
  const OrderedJson* j = Child(name);
  if (!j) return false;
  if (!j->is_array()) {
    FailAt(name, "expected an array");
    return false;
  }
  std::string path = _stack.size() == 1 ? (name ? name : "") : PathOf(name);
  _stack.push_back(Scope{j, path, 0, {}, false});
  size = j->size();
  return true;
}

void JsonReader::EndArray() { _stack.pop_back(); }

// Hands out the keys so the caller can visit each value by name. A key left unvisited is reported
// as unknown by EndMap in strict mode.
bool JsonReader::BeginMap(const char* name, std::vector<std::string>& keys) {
  if (!BeginObject(name)) return false;
  _stack.back().isMap = true;
  keys.clear();
  for (auto it = _stack.back().node->begin(); it != _stack.back().node->end(); ++it) keys.push_back(it.key());
  return true;
}

void JsonReader::EndMap() { CloseObject(); }

// ---------------------------------------------------------------- writing

JsonWriter::JsonWriter() : _root(nullptr) {}

// Returns the place for the next value: the root when nothing is open, a named member, or a new
// element appended to the open array. Only the innermost container grows, so the pointers to the
// enclosing ones stay valid while it is open.
OrderedJson& JsonWriter::Slot(const char* name) {
  if (_stack.empty()) return _root;
  OrderedJson& top = *_stack.back();
  if (name) return top[name];
  top.push_back(nullptr);
  return top.back();
}

// Widening 0.1f directly would print as 0.10000000149011612; going through the text "0.1" gives
// the double that prints as 0.1.
double FloatForJson(float v) {
  // Shortest digits that read back as the same float.
  char buf[32];
  // The buffer needs its own terminator, since to_chars writes none and strtod needs one.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  *res.ptr = 0;
  return std::strtod(buf, nullptr);
}

void JsonWriter::Value(const char* name, float& v) { Slot(name) = FloatForJson(v); }

void JsonWriter::Floats(const char* name, float* v, size_t n) {
  OrderedJson& a = Slot(name);
  a = OrderedJson::array();
  for (size_t i = 0; i < n; ++i) a.push_back(FloatForJson(v[i]));
}

bool JsonWriter::BeginObject(const char* name) {
  OrderedJson& o = Slot(name);
  o = OrderedJson::object();
  _stack.push_back(&o);
  return true;
}

bool JsonWriter::BeginArray(const char* name, size_t& size) {
  OrderedJson& a = Slot(name);
  a = OrderedJson::array();
  _stack.push_back(&a);
  return true;
}

// ---------------------------------------------------------------- public wrappers

struct JsonInput::Impl {
  OrderedJson doc;
  // The reader points into `doc`, so it is declared after it and destroyed before it.
  std::unique_ptr<JsonReader> reader;
  std::vector<std::string> parseErrors;
  bool parsed = false;
};

JsonInput::JsonInput(std::string_view text, std::string source, JsonReadOptions options)
    : _impl(std::make_unique<Impl>()) {
  std::string error;
  _impl->parsed = ParseJson(text, source, _impl->doc, error);
  if (!_impl->parsed) _impl->parseErrors.push_back(std::move(error));
  // Made even when parsing failed, so archive() has an object to return; errors() then gives the
  // parse error instead of the reader's list.
  _impl->reader = std::make_unique<JsonReader>(_impl->doc, std::move(source), options.rejectUnknownMembers);
  _impl->reader->SetKeepDefaultsOnError(options.keepDefaultsOnError);
}

JsonInput::~JsonInput() = default;
bool JsonInput::parsed() const { return _impl->parsed; }
bool JsonInput::isObject() const { return _impl->parsed && _impl->doc.is_object(); }
Archive& JsonInput::archive() { return *_impl->reader; }
const std::vector<std::string>& JsonInput::errors() const {
  return _impl->parsed ? _impl->reader->errors() : _impl->parseErrors;
}

struct JsonOutput::Impl {
  JsonWriter writer;
};

JsonOutput::JsonOutput() : _impl(std::make_unique<Impl>()) {}
JsonOutput::~JsonOutput() = default;
Archive& JsonOutput::archive() { return _impl->writer; }
std::string JsonOutput::Text(int indent) const {
  // Non-ASCII text is written as it stands, and invalid UTF-8 is replaced, where the library's
  // default handler would throw.
  return _impl->writer.root().dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
