#pragma once
// The asset checker's look beyond the tables: the files they name, and every
// template and scene document built as the game would build it.

#include <string>
#include <vector>

#include "game/data/MasterTables.h"

namespace pomra {

// Each image, icon, model and sound a table row names exists under the
// resource roots; problems name the table file, the row and the field.
std::vector<std::string> CheckNamedFiles(const MasterTables& tables);

struct DocumentCounts {
  int templates = 0;
  int scenes = 0;
};
// Builds every <assetsRoot>/Prefabs/**.json template and <assetsRoot>/Scenes/*.json
// scene without waking it (each component's settings read strictly).
std::vector<std::string> CheckDocumentsBuild(const std::string& assetsRoot, DocumentCounts& counts);

}  // namespace pomra
