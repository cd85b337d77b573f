#include "game/data/SaveDataStore.h"

#include <filesystem>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "game/data/MasterStage.h"

namespace pomra {

namespace {
constexpr int HIDDEN_CHAPTER = 999;

// The first free "SaveKey.broken-<n>.json" beside the preferences.
std::string BackupPath(const std::string& folder) {
  namespace fs = std::filesystem;
  for (int n = 1;; ++n) {
    fs::path p = fs::path(folder.empty() ? "." : folder) / ("SaveKey.broken-" + std::to_string(n) + ".json");
    std::error_code ec;
    if (!fs::exists(p, ec)) return p.string();
  }
}
}  // namespace

std::string SaveDataStore::ToText(const SaveData& data) { return engine::WriteJson(data); }

bool SaveDataStore::Save(engine::Preferences& prefs, const SaveData& data) {
  prefs.SetString(SAVE_KEY, ToText(data));
  return prefs.Save();
}

SaveData SaveDataStore::Load(engine::Preferences& prefs) {
  if (!prefs.HasKey(SAVE_KEY)) {
    SaveData fresh;
    Save(prefs, fresh);
    return fresh;
  }
  std::string text = prefs.GetString(SAVE_KEY);
  SaveData data;
  std::vector<std::string> errors;
  // Members of other versions of the game are ignored; anything that does not
  // read as the document is kept aside rather than half-used.
  if (engine::ReadJson(text, data, SAVE_KEY, errors, {.rejectUnknownMembers = false})) return data;

  std::string backup = BackupPath(prefs.folder());
  std::string writeError;
  std::string why = errors.empty() ? std::string("unreadable") : errors.front();
  if (engine::WriteFileAtomically(backup, text, &writeError)) {
    engine::Log::Error("save data could not be read (" + why + "); kept it as " + backup +
                       " and started from a new save");
  } else {
    // Without a copy the old text stays in the preferences until the next save.
    engine::Log::Error("save data could not be read (" + why + ") and could not be kept as " + backup + ": " +
                       writeError + "; started from a new save");
    return SaveData{};
  }
  SaveData fresh;
  Save(prefs, fresh);
  return fresh;
}

void SaveDataStore::MarkAllAreasCleared(SaveStageClearData& clear, const MasterStage& stage) {
  for (const auto& key : stage.GetChapterAreaList()) {
    if (key.Chapter == HIDDEN_CHAPTER || clear.IsClear(key.Chapter, key.Area)) continue;
    clear.Update(key.Chapter, key.Area, stage.GetMaxFloorNum(key.Chapter, key.Area), ClearRank::S);
  }
}

}  // namespace pomra
