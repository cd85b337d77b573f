#pragma once
// JSON archives over nlohmann::ordered_json. Engine-internal: the document
// loaders derive from JsonReader to resolve object references.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Archive.h"

namespace engine {

using OrderedJson = nlohmann::ordered_json;

class JsonReader : public Archive {
 public:
  JsonReader(const OrderedJson& root, std::string source, bool rejectUnknown);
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
  void Fail(const std::string& message) override;
  void Require(const char* name) override;

  const std::vector<std::string>& errors() const { return _errors; }
  size_t ErrorCount() const override { return _errors.size(); }
  bool KeepsDefaultsOnError() const override { return _keepDefaults; }
  void SetKeepDefaultsOnError(bool keep) { _keepDefaults = keep; }
  // Treats the document itself as an object being read at `path` (unknown
  // members are reported when EndObject() closes it).
  bool EnterRoot(const std::string& path);
  // Members of the current object that nobody asked for are not errors.
  void AllowMember(const std::string& key);
  // The node a member name refers to in the current scope, or null.
  const OrderedJson* Child(const char* name);
  std::string PathOf(const char* name) const;
  void FailAt(const char* name, const std::string& message);

 private:
  struct Scope {
    const OrderedJson* node;
    std::string path;
    size_t nextIndex = 0;           // arrays: the element the next unnamed visit reads
    std::vector<std::string> seen;  // objects: members visited
    bool isMap = false;
  };
  template <class T>
  void ReadNumber(const char* name, T& v, const char* what);
  void CloseObject();

  std::string _source;
  bool _rejectUnknown;
  bool _keepDefaults = false;
  std::vector<Scope> _stack;
  std::vector<std::string> _errors;
};

class JsonWriter : public Archive {
 public:
  JsonWriter();
  bool IsReading() const override { return false; }
  void Value(const char* name, bool& v) override { Put(name, v); }
  void Value(const char* name, int32_t& v) override { Put(name, v); }
  void Value(const char* name, int64_t& v) override { Put(name, v); }
  void Value(const char* name, uint32_t& v) override { Put(name, v); }
  void Value(const char* name, uint64_t& v) override { Put(name, v); }
  void Value(const char* name, float& v) override;
  void Value(const char* name, double& v) override { Put(name, v); }
  void Value(const char* name, std::string& v) override { Put(name, v); }
  void Floats(const char* name, float* v, size_t n) override;
  bool BeginObject(const char* name) override;
  void EndObject() override { _stack.pop_back(); }
  bool BeginArray(const char* name, size_t& size) override;
  void EndArray() override { _stack.pop_back(); }
  bool BeginMap(const char* name, std::vector<std::string>& keys) override { return BeginObject(name); }
  void EndMap() override { _stack.pop_back(); }

  OrderedJson& root() { return _root; }

 private:
  OrderedJson& Slot(const char* name);
  template <class T>
  void Put(const char* name, const T& v) {
    Slot(name) = v;
  }
  OrderedJson _root;
  std::vector<OrderedJson*> _stack;
};

// Shortest decimal text that reads back as the same float, so 0.1f is written
// 0.1 and not 0.10000000149011612.
double FloatForJson(float v);

}  // namespace engine
