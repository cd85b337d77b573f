/*
 * Loads the master tables one by one through a loader that turns a table path into text, and
 * answers their names and row counts. Load, TableNames and RowCount share the ForEachTable walk,
 * so they agree on the tables and their order.
 */
#include "game/data/MasterTables.h"

#include <type_traits>

#include "engine/core/Preferences.h"

namespace pomra {

MasterTextLoader MasterFileLoader(const std::string& assetsRoot) {
  // Captures its own copy of the root, since the loader can outlive the argument.
  return [assetsRoot](const std::string& path) -> std::optional<MasterText> {
    std::string file = assetsRoot + "/" + path + ".json";
    auto text = engine::ReadFile(file);
    if (!text) return std::nullopt;
    return MasterText{std::move(*text), file};
  };
}

namespace {
template <class Table>
bool LoadTable(Table& table, const MasterTextLoader& loader, std::vector<std::string>& errors) {
  std::string path = std::string(MasterTables::PATH_ROOT) + Table::NAME;
  auto text = loader(path);
  if (!text) {
    errors.push_back(path + ": the table asset is missing");
    return false;
  }
  return table.LoadFromText(text->text, text->source, errors);
}
}  // namespace

bool MasterTables::Load(const MasterTextLoader& loader, std::vector<std::string>& errors) {
  errors.clear();
  bool ok = true;
  // Once ok is false the && skips LoadTable: the walk goes on without reading, and tables before
  // the failure stay loaded.
  ForEachTable(*this, [&](auto& table) { ok = ok && LoadTable(table, loader, errors); });
  return ok;
}

const std::vector<std::string>& MasterTables::TableNames() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    // Default instance used just for the walk; the names come from the types, so nothing has to be
    // loaded.
    const MasterTables none;
    ForEachTable(none, [&](const auto& table) { names.push_back(std::decay_t<decltype(table)>::NAME); });
    return names;
  }();
  return kNames;
}

int MasterTables::RowCount(const std::string& name) const {
  int rows = -1;
  ForEachTable(*this, [&](const auto& table) {
    if (name != std::decay_t<decltype(table)>::NAME) return;
    // Decided per table type at compile time. MasterPlayerParams has no List, so it counts 1 even
    // before loading.
    if constexpr (requires { table.List; })
      rows = static_cast<int>(table.List.size());
    else
      rows = 1;  // a single record
  });
  return rows;
}

}  // namespace pomra
