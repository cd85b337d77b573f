/*
 * Moves the save document between memory and the preferences as JSON text. Load() parses the text,
 * passes it through RepairSaveData() and returns it directly when nothing was wrong. Otherwise it
 * logs the damage, copies the original text to a backup file and only then stores the mended
 * document. Save() replaces the text under the key and writes the preferences out.
 */
#include "game/data/SaveDataStore.h"

#include <filesystem>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "game/data/MasterStage.h"
#include "game/data/SaveDataRepair.h"

namespace pomra {

namespace {
constexpr int HIDDEN_CHAPTER = 999;

// The first free "SaveKey.broken-<n>.json" beside the preferences.
std::string BackupPath(const std::string& folder) {
  namespace fs = std::filesystem;
  // Counts up so that earlier copies are not overwritten: with 1 and 2 present, 3 is returned. If
  // the existence query itself fails, exists() gives false and that name is taken, which ends the
  // loop.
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

SaveData SaveDataStore::Load(engine::Preferences& prefs, const MasterStage* stage) {
  if (!prefs.HasKey(SAVE_KEY)) {
    SaveData fresh;
    Save(prefs, fresh);
    return fresh;
  }
  const std::string text = prefs.GetString(SAVE_KEY);
  SaveData data;
  // Members of other versions of the game are ignored; a member that cannot
  // be read keeps its default and the rest of the document stays.
  engine::JsonInput in(text, SAVE_KEY, {.rejectUnknownMembers = false, .keepDefaultsOnError = true});
  std::vector<std::string> repairs;
  bool readable = in.isObject();
  if (readable) {
    in.archive().Visit(nullptr, data);
    // Read errors and value repairs share one list, so either kind leads to a backup.
    for (const auto& e : in.errors()) repairs.push_back(e + "; it takes its default");
    for (auto& r : RepairSaveData(data, stage)) repairs.push_back(std::string(SAVE_KEY) + ": " + r);
    // An undamaged document returns here without a backup or a write.
    if (repairs.empty()) return data;
  } else {
    data = SaveData{};
    repairs.push_back(in.errors().empty() ? std::string(SAVE_KEY) + ": (root): expected an object"
                                          : in.errors().front());
  }
  if (readable)
    for (const auto& r : repairs) engine::Log::Warning("save data: " + PrintableExcerpt(r, 200));

  // Both branches above leave at least one entry in the list here, so front() has something to
  // quote.
  const std::string what = readable ? "save data was partly unreadable (" + std::to_string(repairs.size()) +
                                          " values repaired, first: " + PrintableExcerpt(repairs.front(), 160) + ")"
                                    : "save data could not be read (" + PrintableExcerpt(repairs.front(), 160) + ")";
  const std::string outcome = readable ? "kept what could be read" : "started from a new save";
  std::string backup = BackupPath(prefs.folder());
  std::string writeError;
  if (!engine::WriteFileAtomically(backup, text, &writeError)) {
    // Without a copy the old text stays in the preferences until the next save.
    engine::Log::Error(what + " and could not be kept as " + backup + ": " + writeError + "; " + outcome);
    // Returns without storing: the mended document is played with, while the preferences still
    // hold the only full copy of the old text.
    return data;
  }
  engine::Log::Error(what + "; kept the whole text as " + backup + " and " + outcome);
  // Replaces the damaged text, so it must come after the backup was written; the next start then
  // reads the mended document.
  Save(prefs, data);
  return data;
}

void SaveDataStore::MarkAllAreasCleared(SaveStageClearData& clear, const MasterStage& stage) {
  for (const auto& key : stage.GetChapterAreaList()) {
    // Skipping cleared areas keeps an earned rank: an area cleared below S is not raised.
    if (key.Chapter == HIDDEN_CHAPTER || clear.IsClear(key.Chapter, key.Area)) continue;
    clear.Update(key.Chapter, key.Area, stage.GetMaxFloorNum(key.Chapter, key.Area), ClearRank::S);
  }
}

}  // namespace pomra
