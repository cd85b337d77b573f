#pragma once
// Component types by name, for documents: each type is registered once with
// its factory, and documents name it in "type".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentTypes {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void Register(const std::string& name, Factory factory);
  template <class T>
  static void Register() {
    Register(T::kTypeName, [] { return std::make_unique<T>(); });
  }
  static std::unique_ptr<Component> Create(const std::string& name);
  static bool Known(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace engine
