/*
 * Maps component type names to the factories that make them, and keeps a list of the registrations
 * it refused. Register is the way into the map; Create and FactoryOf look names up there and give
 * null for unknown ones. Both containers last for the whole process, so a name stays taken until
 * Forget drops it.
 */
#include "engine/core/ComponentTypes.h"

#include <map>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#include <cstdlib>
#endif

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
  ComponentTypes::Factory factory;
  const std::type_info* type = nullptr;
};

// Built on first call, so a registration made during static initialisation in another source file
// finds the map ready.
std::map<std::string, Entry>& Table() {
  static std::map<std::string, Entry> t;
  return t;
}
std::vector<std::string>& Conflicts() {
  static std::vector<std::string> c;
  return c;
}

std::string Readable(const std::type_info* type) {
  if (!type) return "a factory registered by hand";
#if __has_include(<cxxabi.h>)
  int status = 0;
  // The demangled text is allocated with malloc, hence the copy and the free. If demangling fails,
  // the raw type name is used.
  char* s = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
  if (status == 0 && s) {
    std::string out = s;
    std::free(s);
    return out;
  }
#endif
  return type->name();
}

}  // namespace

bool ComponentTypes::Register(const std::string& name, Factory factory, const std::type_info* type) {
  // try_emplace leaves an existing entry as it is, so the first registration wins.
  auto [it, added] = Table().try_emplace(name, Entry{std::move(factory), type});
  if (added) return true;
  // Compares the type_info objects by value, since equal types need not share one address. A null
  // on either side counts as a conflict.
  if (type && it->second.type && *it->second.type == *type) return true;
  std::string msg = "component type '" + name + "' is registered by " + Readable(it->second.type) +
                    "; refused for " + Readable(type);
  Log::Error(msg);
  Conflicts().push_back(std::move(msg));
  return false;
}

std::unique_ptr<Component> ComponentTypes::Create(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second.factory();
}

const ComponentTypes::Factory* ComponentTypes::FactoryOf(const std::string& name) {
  auto it = Table().find(name);
  // Points into the map's node: adding other names leaves it valid, but Forget on this name makes
  // it dangle.
  return it == Table().end() ? nullptr : &it->second.factory;
}

bool ComponentTypes::Known(const std::string& name) { return Table().count(name) > 0; }

std::vector<std::string> ComponentTypes::Names() {
  std::vector<std::string> names;
  for (auto& [n, e] : Table()) names.push_back(n);
  return names;
}

const std::vector<std::string>& ComponentTypes::conflicts() { return Conflicts(); }

void ComponentTypes::Forget(const std::string& name) {
  Table().erase(name);
  // The quotes are part of the search, so forgetting 'Foo' leaves messages about 'FooBar' in
  // place.
  std::erase_if(Conflicts(), [&name](const std::string& c) { return c.find("'" + name + "'") != std::string::npos; });
}

}  // namespace engine
