#pragma once
// Declare-once serialisation. A type lists its members once in a
// `void Serialize(engine::Archive& ar)` member function:
//
//   struct MasterSkillEntity {
//     int id = 0;
//     std::string name;
//     void Serialize(engine::Archive& ar) { ar("id", id)("name", name); }
//   };
//
// and every archive (the JSON reader and writer, the state hasher, component
// documents) walks those members in declared order. Reading keeps the current
// value of a member the input does not mention, so member initialisers are the
// defaults.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Archive;
class RefBase;

template <class T>
concept HasSerialize = requires(T& t, Archive& a) {
  t.Serialize(a);
};

class Archive {
 public:
  virtual ~Archive() = default;
  virtual bool IsReading() const = 0;

  // Scalars. `name` is null for array elements.
  virtual void Value(const char* name, bool& v) = 0;
  virtual void Value(const char* name, int32_t& v) = 0;
  virtual void Value(const char* name, int64_t& v) = 0;
  virtual void Value(const char* name, uint32_t& v) = 0;
  virtual void Value(const char* name, uint64_t& v) = 0;
  virtual void Value(const char* name, float& v) = 0;
  virtual void Value(const char* name, double& v) = 0;
  virtual void Value(const char* name, std::string& v) = 0;
  // A fixed run of floats (vectors, colours, quaternions), written as an array.
  virtual void Floats(const char* name, float* v, size_t n) = 0;

  // Structure. When reading, Begin* return false if the member is absent (the
  // value keeps its default) or malformed (an error was reported); End* is
  // called only after a Begin* that returned true.
  virtual bool BeginObject(const char* name) = 0;
  virtual void EndObject() = 0;
  // Reading: `size` receives the element count. Writing: `size` is the count.
  virtual bool BeginArray(const char* name, size_t& size) = 0;
  virtual void EndArray() = 0;
  // Keys of a string-keyed map. Reading fills `keys` in document order.
  virtual bool BeginMap(const char* name, std::vector<std::string>& keys) = 0;
  virtual void EndMap() = 0;

  // References between objects of one document (scene or template). Archives
  // that do not know about objects leave them alone.
  virtual void Reference(const char* name, RefBase& ref) {}
  // An asset named by its resource path.
  virtual void AssetPath(const char* name, std::string& path) { Value(name, path); }

  // Reading: a member the current object must give (a table row's key: left
  // out, it would read as its default and pass for another row's key) is
  // reported as missing when absent. Other archives ignore it.
  virtual void Require(const char* name) {}

  // Reports a content error at the current position (reading only).
  virtual void Fail(const std::string& message) {}
  // Errors reported so far (reading only).
  virtual size_t ErrorCount() const { return 0; }
  // True when a list or map that fails to read should keep its value from
  // before the read rather than the half-read one.
  virtual bool KeepsDefaultsOnError() const { return false; }

  template <class T>
  Archive& operator()(const char* name, T& v) {
    Visit(name, v);
    return *this;
  }

  // A member that must be given when read: ar.Required("skillType", skillType)("name", name).
  template <class T>
  Archive& Required(const char* name, T& v) {
    Require(name);
    Visit(name, v);
    return *this;
  }

  template <class T>
  void Visit(const char* name, T& v);

 private:
  template <class T>
  void VisitVector(const char* name, T& v);
  template <class T>
  void VisitMap(const char* name, T& v);
};

// Integral types other than the four fixed ones go through the nearest.
namespace archive_detail {
template <class T>
void VisitIntegral(Archive& ar, const char* name, T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    ar.Value(name, v);
  } else if constexpr (std::is_signed_v<T>) {
    if constexpr (sizeof(T) <= 4) {
      int32_t t = static_cast<int32_t>(v);
      ar.Value(name, t);
      v = static_cast<T>(t);
    } else {
      int64_t t = static_cast<int64_t>(v);
      ar.Value(name, t);
      v = static_cast<T>(t);
    }
  } else {
    if constexpr (sizeof(T) <= 4) {
      uint32_t t = static_cast<uint32_t>(v);
      ar.Value(name, t);
      v = static_cast<T>(t);
    } else {
      uint64_t t = static_cast<uint64_t>(v);
      ar.Value(name, t);
      v = static_cast<T>(t);
    }
  }
}
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
}  // namespace archive_detail

template <class T>
void Archive::Visit(const char* name, T& v) {
  using namespace archive_detail;
  if constexpr (std::is_integral_v<T>) {
    VisitIntegral(*this, name, v);
  } else if constexpr (std::is_enum_v<T>) {
    // Enumerations are stored as their integer values.
    auto raw = static_cast<std::underlying_type_t<T>>(v);
    VisitIntegral(*this, name, raw);
    v = static_cast<T>(raw);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
    Value(name, v);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    Floats(name, &v.x, 2);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    Floats(name, &v.x, 3);
  } else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion>) {
    Floats(name, &v.x, 4);
  } else if constexpr (std::is_same_v<T, Color>) {
    Floats(name, &v.r, 4);
  } else if constexpr (std::is_base_of_v<RefBase, T>) {
    Reference(name, v);
  } else if constexpr (IsVector<T>::value || IsStringMap<T>::value) {
    if (IsReading() && KeepsDefaultsOnError()) {
      T before = v;
      size_t errors = ErrorCount();
      if constexpr (IsVector<T>::value) VisitVector(name, v);
      else VisitMap(name, v);
      if (ErrorCount() != errors) v = std::move(before);
    } else if constexpr (IsVector<T>::value) {
      VisitVector(name, v);
    } else {
      VisitMap(name, v);
    }
  } else if constexpr (IsStdArray<T>::value) {
    size_t n = v.size();
    if (!BeginArray(name, n)) return;
    if (IsReading() && n != v.size()) {
      Fail("expected " + std::to_string(v.size()) + " elements, found " + std::to_string(n));
      EndArray();
      return;
    }
    for (auto& e : v) Visit(nullptr, e);
    EndArray();
  } else if constexpr (HasSerialize<T>) {
    if (!BeginObject(name)) return;
    v.Serialize(*this);
    EndObject();
  } else {
    static_assert(sizeof(T) == 0, "type has no Serialize(Archive&) member");
  }
}

template <class T>
void Archive::VisitVector(const char* name, T& v) {
  size_t n = v.size();
  if (!BeginArray(name, n)) return;
  if (IsReading()) v.resize(n);
  for (size_t i = 0; i < n; ++i) {
    if constexpr (std::is_same_v<typename T::value_type, bool>) {
      bool b = v[i];
      Visit(nullptr, b);
      v[i] = b;
    } else {
      Visit(nullptr, v[i]);
    }
  }
  EndArray();
}

template <class T>
void Archive::VisitMap(const char* name, T& v) {
  std::vector<std::string> keys;
  if (!IsReading())
    for (auto& kv : v) keys.push_back(kv.first);
  if (!BeginMap(name, keys)) return;
  for (auto& k : keys) Visit(k.c_str(), v[k]);
  EndMap();
}

}  // namespace engine
