#pragma once
// Component types by name, for documents: each type is registered once with
// its factory, and documents name it in "type".
//
// A name belongs to one C++ type. Registering the same type again is
// harmless (fixtures do it per test); a second type under a taken name is
// refused, logged with both types, and kept in conflicts() so start-up can
// stop: a subclass without its own ENGINE_COMPONENT line would otherwise
// replace its parent's factory. Register<T>() also refuses to compile then.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentTypes {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  // False when `name` is taken by another type (`type` identifies the C++
  // type; null for factories registered by hand, which never match).
  static bool Register(const std::string& name, Factory factory, const std::type_info* type = nullptr);
  template <class T>
  static bool Register() {
    static_assert(std::is_same_v<typename T::ComponentClass, T>,
                  "the class lacks its own ENGINE_COMPONENT line and would take its parent's name");
    return Register(T::kTypeName, [] { return std::make_unique<T>(); }, &typeid(T));
  }
  static std::unique_ptr<Component> Create(const std::string& name);
  // The factory itself, for callers that make many (prepared templates); null when unknown.
  static const Factory* FactoryOf(const std::string& name);
  static bool Known(const std::string& name);
  static std::vector<std::string> Names();
  // Every refused registration since start (or Forget), one line each.
  static const std::vector<std::string>& conflicts();
  // Drops a name (tests that register conflicting types on purpose).
  static void Forget(const std::string& name);
};

}  // namespace engine
