#include "engine/core/ComponentTypes.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, ComponentTypes::Factory>& Table() {
  static std::map<std::string, ComponentTypes::Factory> t;
  return t;
}
}  // namespace

void ComponentTypes::Register(const std::string& name, Factory factory) { Table()[name] = std::move(factory); }

std::unique_ptr<Component> ComponentTypes::Create(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second();
}

bool ComponentTypes::Known(const std::string& name) { return Table().count(name) > 0; }

std::vector<std::string> ComponentTypes::Names() {
  std::vector<std::string> names;
  for (auto& [n, f] : Table()) names.push_back(n);
  return names;
}

}  // namespace engine
