#pragma once
// The save document against the preferences: JSON text under "SaveKey".

#include <string>

#include "game/data/SaveData.h"

namespace engine {
class Preferences;
}

namespace pomra {

class MasterStage;

class SaveDataStore {
 public:
  static constexpr const char* SAVE_KEY = "SaveKey";

  // The stored document. Without one, a default document is stored at once.
  // Stored text is never dropped silently. A member that cannot be read, or a
  // value no game state can have, is mended (one warning line each) and the
  // rest kept; text that is not a JSON object at all gives a default document.
  // Either way the whole text is first kept as
  // "<preferences folder>/SaveKey.broken-<n>.json" and one error names that
  // file. With `stage`, a snapshot of a floor it does not have is dropped.
  static SaveData Load(engine::Preferences& prefs, const MasterStage* stage = nullptr);
  // Stores the document and writes the preferences to disk; false (logged)
  // when the file could not be written.
  static bool Save(engine::Preferences& prefs, const SaveData& data);
  static std::string ToText(const SaveData& data);

  // Development resets.
  // Every area of the stage table outside chapter 999 without a clear gets
  // one with rank S and the area's floor count; cleared records stay.
  static void MarkAllAreasCleared(SaveStageClearData& clear, const MasterStage& stage);
  static constexpr int DEBUG_GOLD = 99999999;
};

}  // namespace pomra
