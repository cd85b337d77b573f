#include "engine/core/Tag.h"

#include <map>
#include <vector>

namespace engine {
namespace {

struct Names {
  std::vector<std::string> byId{"Untagged"};
  std::map<std::string, uint32_t, std::less<>> ids{{"Untagged", 0}};
};

// Never destroyed: tags are named by statics of any translation unit.
Names& names() {
  static Names* n = new Names;
  return *n;
}

}  // namespace

Tag::Tag(std::string_view name) {
  Names& n = names();
  auto it = n.ids.find(name);
  if (it != n.ids.end()) {
    _id = it->second;
    return;
  }
  _id = static_cast<uint32_t>(n.byId.size());
  n.byId.emplace_back(name);
  n.ids.emplace(std::string(name), _id);
}

const std::string& Tag::name() const { return names().byId[_id]; }

}  // namespace engine
