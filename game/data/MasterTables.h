#pragma once
// The ten master tables and their loading in the fixed order: each table's
// lookups exist before the next table is read.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/MasterAreaMission.h"
#include "game/data/MasterChapter.h"
#include "game/data/MasterCombo.h"
#include "game/data/MasterHomeMessage.h"
#include "game/data/MasterPlayerMotionPreset.h"
#include "game/data/MasterPlayerParams.h"
#include "game/data/MasterSkill.h"
#include "game/data/MasterStage.h"
#include "game/data/MasterStory.h"
#include "game/data/MasterTalent.h"

namespace pomra {

// A table's text and the name to report it by (a file path).
struct MasterText {
  std::string text;
  std::string source;
};
// Given "Master/MasterSkill", the table's text; empty when there is none.
using MasterTextLoader = std::function<std::optional<MasterText>(const std::string& path)>;

// Reads "<assetsRoot>/Master/<Name>.json".
MasterTextLoader MasterFileLoader(const std::string& assetsRoot);

struct MasterTables {
  static constexpr const char* PATH_ROOT = "Master/";

  MasterPlayerParams playerParams;
  MasterSkill skill;
  MasterStage stage;
  MasterCombo combo;
  MasterStory story;
  MasterTalent talent;
  MasterAreaMission areaMission;
  MasterChapter chapter;
  MasterHomeMessage homeMessage;
  MasterPlayerMotionPreset playerMotionPreset;

  // Loads all ten in order and stops at the first table that is missing or
  // bad; `errors` then name its file, row and field.
  bool Load(const MasterTextLoader& loader, std::vector<std::string>& errors);

  // The table names in load order.
  static const std::vector<std::string>& TableNames();
  // Rows of the named table (1 for MasterPlayerParams), -1 for an unknown name.
  int RowCount(const std::string& tableName) const;

 private:
  // The one list of the tables, in load order: loading, the names and the row
  // counts all walk it, so a table added here is loaded, named and counted.
  template <class Self, class F>
  static void ForEachTable(Self& t, F&& f) {
    f(t.playerParams);
    f(t.skill);
    f(t.stage);
    f(t.combo);
    f(t.story);
    f(t.talent);
    f(t.areaMission);
    f(t.chapter);
    f(t.homeMessage);
    f(t.playerMotionPreset);
  }
};

}  // namespace pomra
