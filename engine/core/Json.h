#pragma once
// JSON text <-> declared members (see Archive.h). The only door to JSON the
// game needs: tables, the save document and settings all go through here.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Archive.h"

namespace engine {

struct JsonReadOptions {
  // Unknown members are errors (assets) or silently ignored (save data from
  // another version of the game).
  bool rejectUnknownMembers = true;
  // Save data: an array or map member with an unreadable element keeps its
  // default as a whole (the error is still reported), so one bad value does
  // not leave a half-read list behind. Scalars always keep theirs.
  bool keepDefaultsOnError = false;
};

// Errors read "<source>: <path>: <message>", e.g.
// "assets/Master/MasterSkill.json: rows[3].maxLevel: expected an integer".
class JsonInput {
 public:
  JsonInput(std::string_view text, std::string source, JsonReadOptions options = {});
  ~JsonInput();
  JsonInput(const JsonInput&) = delete;
  JsonInput& operator=(const JsonInput&) = delete;

  bool parsed() const;    // false when the text is not JSON at all
  bool isObject() const;  // parsed, and the document is an object
  Archive& archive();
  const std::vector<std::string>& errors() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

class JsonOutput {
 public:
  JsonOutput();
  ~JsonOutput();
  JsonOutput(const JsonOutput&) = delete;
  JsonOutput& operator=(const JsonOutput&) = delete;
  Archive& archive();
  // indent < 0 writes one line.
  std::string Text(int indent = -1) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

// Reads `text` into `value`; on failure `errors` says why and `value` may be
// partly filled (callers that must not lose data read into a copy first).
template <class T>
bool ReadJson(std::string_view text, T& value, const std::string& source, std::vector<std::string>& errors,
              JsonReadOptions options = {}) {
  JsonInput in(text, source, options);
  if (in.parsed()) in.archive().Visit(nullptr, value);
  errors = in.errors();
  return errors.empty();
}

template <class T>
std::string WriteJson(const T& value, int indent = -1) {
  JsonOutput out;
  out.archive().Visit(nullptr, const_cast<T&>(value));  // writing never modifies
  return out.Text(indent);
}

}  // namespace engine
