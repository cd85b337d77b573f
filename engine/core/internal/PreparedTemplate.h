#pragma once
// The prepared form of a template: what its first good copy did, written
// down so that later copies repeat it without reading the document again.
// Engine-internal (Template.cpp and TemplateCopier.cpp).
//
// A copy is a fixed sequence: objects created (each under an earlier one),
// components attached, each component's settings read in the order its
// Serialize asks for them. The sequence is recorded once (the "tape"), with
// the objects' own fields as they stood before waking, component factories
// resolved and references turned into object indices. A copy then replays it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Math.h"
#include "engine/core/Tag.h"

namespace engine {

class Component;
class GameObject;
class RefBase;
class Transform;

struct TapeEntry {
  enum Kind : uint8_t { Bool, I32, I64, U32, U64, F32, F64, Str, Floats, Object, EndObject, Array, EndArray, Map, EndMap, Ref };
  Kind kind = Bool;
  bool present = false;  // Object/Array/Map: the member was there
  bool keyed = false;    // read inside a map, under one of its keys (name not kept)
  uint8_t count = 0;     // Floats
  const char* name = nullptr;
  union {
    bool b;
    int32_t i32;
    int64_t i64;
    uint32_t u32;
    uint64_t u64;
    float f32;
    double f64;
    float floats[4];
  } value{};
  // Str: string index; Array: element count; Map: key list index; Ref: target object or kNoTarget.
  uint32_t index = 0;
  static constexpr uint32_t kNoTarget = 0xFFFFFFFFu;
};

struct PreparedObject {
  std::string name;
  Tag tag;
  int layer = 0;
  bool active = true;
  Vector3 position, scale;
  Quaternion rotation;
  int32_t parent = -1;  // an earlier object, or -1: under the copy's parent
  uint32_t componentCount = 0, childCount = 0;
};

struct PreparedComponent {
  ComponentTypes::Factory factory;
  uint32_t object = 0;
  bool isBehaviour = false;
  bool enabled = true;
};

struct PreparedTemplate {
  struct Step {
    bool create;     // create an object, or attach a component
    uint32_t index;  // into objects or components
  };
  struct Run {  // one Serialize call's settings
    uint32_t component, begin, end;
  };
  std::vector<PreparedObject> objects;
  std::vector<PreparedComponent> components;
  std::vector<Step> steps;
  std::vector<Run> runs;
  std::vector<TapeEntry> tape;
  std::vector<std::string> strings;
  std::vector<std::vector<std::string>> keyLists;
};

// What the document builder reports while it makes the first copy.
struct TemplateRecording {
  struct Step {
    GameObject* object;
    Component* component;  // null: the object was created
  };
  struct Run {
    Component* component;
    uint32_t begin, end;
  };
  std::vector<Step> steps;
  std::vector<Run> runs;
  std::vector<TapeEntry> tape;
  std::vector<std::pair<uint32_t, RefBase*>> refs;  // tape entry, the reference it read
  std::vector<std::string> strings;
  std::vector<std::vector<std::string>> keyLists;
};

// Passes every read through to the document reader and writes down the result.
class TapeRecorder : public Archive {
 public:
  TapeRecorder(Archive& inner, TemplateRecording& rec) : _inner(inner), _rec(rec) {}
  bool IsReading() const override { return true; }
  void Value(const char* name, bool& v) override;
  void Value(const char* name, int32_t& v) override;
  void Value(const char* name, int64_t& v) override;
  void Value(const char* name, uint32_t& v) override;
  void Value(const char* name, uint64_t& v) override;
  void Value(const char* name, float& v) override;
  void Value(const char* name, double& v) override;
  void Value(const char* name, std::string& v) override;
  void Floats(const char* name, float* v, size_t n) override;
  bool BeginObject(const char* name) override;
  void EndObject() override;
  bool BeginArray(const char* name, size_t& size) override;
  void EndArray() override;
  bool BeginMap(const char* name, std::vector<std::string>& keys) override;
  void EndMap() override;
  void Reference(const char* name, RefBase& ref) override;
  void Fail(const std::string& message) override { _inner.Fail(message); }

 private:
  TapeEntry& Push(TapeEntry::Kind kind, const char* name);
  Archive& _inner;
  TemplateRecording& _rec;
  std::vector<bool> _mapScopes;  // open objects, arrays and maps: true for a map
};

class TemplateCopier {
 public:
  // Turns the recording of a finished, error-free build rooted at `root`
  // (not yet woken) into the prepared form. False when the build cannot be
  // repeated from it (then copies keep reading the document).
  static bool Prepare(const TemplateRecording& rec, GameObject* root, PreparedTemplate& out);
  // A copy from the prepared form, not yet woken, or null when a component
  // read its settings differently from the recording (nothing is left then).
  static GameObject* Copy(const PreparedTemplate& p, Transform* parent);

  // The private steps a copy takes (the copier is a friend of the objects).
  static void Reserve(GameObject* go, uint32_t components, uint32_t children);
  static void Attach(GameObject* go, std::unique_ptr<Component> c);
  static void SetFields(GameObject* go, const PreparedObject& po);
  static void SetEnabled(Component* c, bool enabled);
};

}  // namespace engine
