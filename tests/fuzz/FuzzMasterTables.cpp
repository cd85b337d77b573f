// Master tables: one table replaced by the input, the others as shipped, then
// the cross-table checks the asset checker runs.
#include <map>
#include <string>

#include "engine/core/Preferences.h"
#include "game/data/AssetChecker.h"
#include "game/data/MasterTables.h"
#include "tests/fuzz/FuzzTargets.h"

namespace pomra::fuzz {

int MasterTables(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Read from disk once per process; a file that cannot be read becomes an empty text.
  static const std::map<std::string, std::string> shipped = [] {
    std::map<std::string, std::string> texts;
    for (const auto& name : pomra::MasterTables::TableNames())
      texts[name] = engine::ReadFile(std::string(AssetsFolder()) + "/Master/" + name + ".json").value_or("");
    return texts;
  }();
  const auto& names = pomra::MasterTables::TableNames();
  // The first byte, modulo the table count, picks the table to replace: with 10 tables, byte 23
  // would pick names[3].
  const std::string replaced = names[data[0] % names.size()];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  MasterTextLoader loader = [&](const std::string& path) -> std::optional<MasterText> {
    // Keeps what follows the first slash. A path without one stays whole, as npos + 1 wraps to 0.
    const std::string name = path.substr(path.find('/') + 1);
    if (name == replaced) return MasterText{text, "fuzz/" + name + ".json"};
    auto it = shipped.find(name);
    if (it == shipped.end()) return std::nullopt;
    return MasterText{it->second, name + ".json"};
  };
  pomra::MasterTables tables;
  std::vector<std::string> errors;
  // A refused input is no failure; the cross-table checks run only once Load has accepted the set.
  if (tables.Load(loader, errors)) CheckMasterTables(tables);
  return 0;
}

}  // namespace pomra::fuzz
