/*
 * Goes through the .floor files in name order, parses each one and compares the floor scene it
 * names with the scenes the stage table uses. Problems are collected as text instead of stopping
 * the check, so one run reports on all files.
 */
#include "game/stage/FloorCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/data/MasterTables.h"
#include "game/stage/FloorFile.h"
#include "game/stage/StageLoader.h"

namespace pomra {

namespace fs = std::filesystem;

int CheckFloorFiles(const std::string& assetsRoot, const MasterTables& tables, std::vector<std::string>& errors) {
  const fs::path root(assetsRoot);
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(root / "Floors", ec))
    for (const auto& e : fs::directory_iterator(root / "Floors", ec))
      if (e.path().extension() == ".floor") files.push_back(e.path());
  // Directory order is not fixed; sorting keeps the errors, and which of two files counts as the
  // second, the same on each run.
  std::sort(files.begin(), files.end());

  // Floor scenes the stage table asks for.
  std::set<std::string> used;
  for (const MasterStageEntity& r : tables.stage.List)
    used.insert(StageLoader::SceneName(r.chapterId, r.areaId, r.stageId));

  // Uses the same path rule as the parser's own error text, with ".json" added under the assets
  // root.
  auto kindExists = [&root](const std::string& kind) {
    std::error_code e;
    return fs::is_regular_file(root / (FloorKindTemplate(kind) + ".json"), e);
  };
  std::set<std::string> seen;
  for (const fs::path& file : files) {
    const std::string source = "Floors/" + file.filename().string();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    FloorFile floor;
    std::vector<FloorError> found;
    if (!in || !ParseFloorFile(text.str(), source, kindExists, floor, found)) {
      if (!in) errors.push_back(source + ": cannot read");
      for (const FloorError& e : found) errors.push_back(e.text);
      // A file that failed may have no usable scene name, so the two checks below are skipped.
      continue;
    }
    if (!seen.insert(floor.name).second) errors.push_back(source + ": a second file for floor scene " + floor.name);
    if (!used.count(floor.name))
      errors.push_back(source + ": no row of " + tables.stage.source() + " plays floor scene " + floor.name);
  }
  // Files with errors are counted too; a missing Floors folder gives 0.
  return static_cast<int>(files.size());
}

}  // namespace pomra
