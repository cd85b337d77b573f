// Preferences files and the save document: what a player's disk holds.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Preferences.h"
#include "game/data/MasterTables.h"
#include "game/data/SaveDataRepair.h"
#include "game/data/SaveDataStore.h"
#include "tests/fuzz/FuzzTargets.h"

namespace pomra::fuzz {

namespace fs = std::filesystem;

int Preferences(const uint8_t* data, size_t size) {
  static const fs::path folder = fs::temp_directory_path() / ("pomra-fuzz-prefs-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  std::ofstream(folder / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  engine::Preferences::Open(folder.string());
  // Whatever was read must store and read back as it was.
  auto& prefs = engine::Preferences::Get();
  const std::string before = prefs.GetString(SaveDataStore::SAVE_KEY, "(none)");
  if (!prefs.Save() || !engine::Preferences::Open(folder.string()) ||
      engine::Preferences::Get().GetString(SaveDataStore::SAVE_KEY, "(none)") != before)
    std::abort();
  return 0;
}

int SaveText(const uint8_t* data, size_t size) {
  static pomra::MasterTables tables;
  static const bool loaded = [] {
    std::vector<std::string> errors;
    return tables.Load(MasterFileLoader(AssetsFolder()), errors);
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::JsonInput in(text, SaveDataStore::SAVE_KEY, {.rejectUnknownMembers = false, .keepDefaultsOnError = true});
  if (!in.isObject()) return 0;
  SaveData save;
  in.archive().Visit(nullptr, save);
  RepairSaveData(save, loaded ? &tables.stage : nullptr);
  // The mended document is what gets stored: it must read back cleanly, and
  // mending it again must find nothing.
  SaveData again;
  std::vector<std::string> errors;
  if (!engine::ReadJson(SaveDataStore::ToText(save), again, "again", errors)) std::abort();
  if (!RepairSaveData(again, loaded ? &tables.stage : nullptr).empty()) std::abort();
  return 0;
}

}  // namespace pomra::fuzz
