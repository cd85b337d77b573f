/*
 * Parses JSON text more strictly than the library does by default, refusing excessive nesting and
 * keys repeated within one object. Depth is measured on the raw text first; then the parser's
 * events drive a watcher that tracks the current path and keys. Failures come back as one message
 * starting with the source name.
 */
#include "engine/core/internal/JsonParse.h"

#include <exception>
#include <unordered_set>
#include <vector>

namespace engine {

// Counts brackets outside strings without checking that they match: "[[1]]" gives 2, while a
// bracket inside quotes adds nothing. It stops as soon as the limit is passed, so the result is
// then limit + 1 and not the true depth.
size_t JsonNestingDepth(std::string_view text, size_t limit) {
  size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

namespace {

// Watches the parser's events to find a key given twice in one object and to
// say where: "rows[3].id".
class DuplicateWatch {
 public:
  bool OnEvent(nlohmann::json::parse_event_t event, const OrderedJson& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        _frames.push_back(Frame{PathOfNext(), event == E::array_start, 0, {}, {}});
        break;
      case E::object_end:
      case E::array_end:
        if (!_frames.empty()) _frames.pop_back();
        break;
      case E::key:
        if (!_frames.empty()) {
          Frame& f = _frames.back();
          f.lastKey = parsed.get<std::string>();
          // Only the first duplicate is kept for the message, though parsing carries on to the
          // end.
          if (!f.keys.insert(f.lastKey).second && _duplicate.empty())
            _duplicate = (f.path.empty() ? std::string("(root)") : f.path) + ": member '" + f.lastKey +
                         "' given twice";
        }
        break;
      case E::value:
        // Counts scalar elements only; nested containers are counted in PathOfNext when they
        // start. In [1, {...}] the object therefore finds the count at 1 and gets the path "[1]".
        if (!_frames.empty() && _frames.back().isArray) ++_frames.back().count;
        break;
    }
    return true;
  }
  const std::string& duplicate() const { return _duplicate; }

 private:
  struct Frame {
    std::string path;
    bool isArray;
    size_t count;  // arrays: elements begun so far
    std::string lastKey;
    std::unordered_set<std::string> keys;
  };
  // The path of the container that is starting, from where its parent stands.
  std::string PathOfNext() {
    if (_frames.empty()) return "";
    Frame& p = _frames.back();
    if (p.isArray) return p.path + "[" + std::to_string(p.count++) + "]";
    return p.path.empty() ? p.lastKey : p.path + "." + p.lastKey;
  }
  std::vector<Frame> _frames;
  std::string _duplicate;
};

}  // namespace

bool ParseJson(std::string_view text, const std::string& source, OrderedJson& out, std::string& error,
               size_t maxDepth) {
  if (JsonNestingDepth(text, maxDepth) > maxDepth) {
    error = source + ": nested deeper than " + std::to_string(maxDepth) + " levels";
    return false;
  }
  DuplicateWatch watch;
  try {
    out = OrderedJson::parse(
        text.begin(), text.end(),
        [&watch](int, nlohmann::json::parse_event_t event, OrderedJson& parsed) { return watch.OnEvent(event, parsed); });
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors, numbers beyond a double (1e400), bad UTF-8 escapes: all
    // the same to a reader, a document it cannot use.
    error = source + ": not valid JSON (" + e.what() + ")";
    return false;
  } catch (const std::exception& e) {
    error = source + ": cannot be read (" + e.what() + ")";
    return false;
  }
  if (!watch.duplicate().empty()) {
    error = source + ": " + watch.duplicate();
    // The parse succeeded and filled `out`, so it is cleared here; the earlier failures leave it
    // as the caller passed it.
    out = nullptr;
    return false;
  }
  return true;
}

}  // namespace engine
