#pragma once
// Reading helpers for the animation assets: every failure names the JSON
// path of the offending field, and the loader prefixes the file.
// Engine-internal (exposes nlohmann types).

#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::animjson {

using Json = nlohmann::ordered_json;

struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline std::string Child(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
inline std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

[[noreturn]] inline void Fail(const std::string& path, const std::string& message) {
  throw FieldError(path.empty() ? message : path + ": " + message);
}

inline const Json* Find(const Json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

inline const Json& RequireObject(const Json& j, const std::string& path) {
  if (!j.is_object()) Fail(path, "expected an object");
  return j;
}

inline const Json& RequireArray(const Json& obj, const std::string& path, const char* key) {
  const Json* v = Find(obj, key);
  if (!v) Fail(Child(path, key), "missing");
  if (!v->is_array()) Fail(Child(path, key), "expected an array");
  return *v;
}

// An optional array: an absent key gives an empty array.
inline const Json& OptionalArray(const Json& obj, const std::string& path, const char* key) {
  static const Json kEmpty = Json::array();
  const Json* v = Find(obj, key);
  if (!v) return kEmpty;
  if (!v->is_array()) Fail(Child(path, key), "expected an array");
  return *v;
}

inline std::string RequireString(const Json& obj, const std::string& path, const char* key) {
  const Json* v = Find(obj, key);
  if (!v) Fail(Child(path, key), "missing");
  if (!v->is_string()) Fail(Child(path, key), "expected a string");
  std::string s = v->get<std::string>();
  if (s.empty()) Fail(Child(path, key), "must not be empty");
  return s;
}

inline std::string OptionalString(const Json& obj, const std::string& path, const char* key, std::string fallback) {
  const Json* v = Find(obj, key);
  if (!v) return fallback;
  if (!v->is_string()) Fail(Child(path, key), "expected a string");
  return v->get<std::string>();
}

inline float AsNumber(const Json& v, const std::string& path) {
  if (!v.is_number()) Fail(path, "expected a number");
  // Range-checked as a double first: narrowing one beyond a float is undefined.
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 3.4028234663852886e38) Fail(path, "expected a finite number");
  return static_cast<float>(d);
}

inline float OptionalNumber(const Json& obj, const std::string& path, const char* key, float fallback) {
  const Json* v = Find(obj, key);
  return v ? AsNumber(*v, Child(path, key)) : fallback;
}

inline float RequireNumber(const Json& obj, const std::string& path, const char* key) {
  const Json* v = Find(obj, key);
  if (!v) Fail(Child(path, key), "missing");
  return AsNumber(*v, Child(path, key));
}

inline bool OptionalBool(const Json& obj, const std::string& path, const char* key, bool fallback) {
  const Json* v = Find(obj, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(Child(path, key), "expected true or false");
  return v->get<bool>();
}

// Reads a whole file and parses it; errors are prefixed with the file path.
// Returns false and sets `error` on failure.
bool ReadJsonFile(const std::string& filePath, Json& out, std::string& error);

}  // namespace engine::animjson
