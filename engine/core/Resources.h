#pragma once
// Resources by path, e.g. "Prefabs/System/AudioManager" or "Sound/se/ui_button_1":
// looked up below each resource root in order (the assets folder, then the
// folder of generated art), trying the extensions registered for the type.
// Loaded resources are cached per type and path; a missing path gives null.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

struct TextAsset {
  std::string path;  // the resource path asked for
  std::string file;  // the file it came from
  std::string text;
};

class Resources {
 public:
  static void SetRoots(std::vector<std::string> roots);
  static const std::vector<std::string>& Roots();
  // The file of a resource path with one of the extensions (".json", ...),
  // or an exact file name when `path` already has one.
  static std::optional<std::string> Locate(const std::string& path, const std::vector<std::string>& extensions);

  // A loader for type T: the extensions it reads and how. Several loaders of
  // one type are tried in registration order (built-in ones first).
  using Loader = std::function<std::shared_ptr<void>(const std::string& file, const std::string& path)>;
  static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions,
                             std::function<std::shared_ptr<T>(const std::string& file, const std::string& path)> fn) {
    RegisterLoader(typeid(T), std::move(extensions),
                   [fn](const std::string& f, const std::string& p) -> std::shared_ptr<void> { return fn(f, p); });
  }

  template <class T>
  static std::shared_ptr<const T> Load(const std::string& path) {
    return std::static_pointer_cast<const T>(LoadUntyped(typeid(T), path));
  }
  static std::shared_ptr<const void> LoadUntyped(std::type_index type, const std::string& path);
  static void ClearCache();
};

}  // namespace engine
