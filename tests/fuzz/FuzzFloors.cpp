// The designer's floor files, and the two scenes the build writes from each.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/stage/FloorFile.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tools/floorgen/FloorScenes.h"

namespace pomra::fuzz {

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

// The shipped templates a floor may place, by resource path, read once: a
// look at the disk per input would slow the fuzzer to a crawl.
const std::map<std::string, Json>& Templates() {
  static const std::map<std::string, Json> templates = [] {
    std::map<std::string, Json> out;
    std::error_code ec;
    for (const char* folder : {"Prefabs/Enemy", "Prefabs/Gimmick", "Prefabs/Stage"})
      for (const auto& e : fs::directory_iterator(fs::path(AssetsFolder()) / folder, ec)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        out[std::string(folder) + "/" + e.path().stem().string()] = Json::parse(text.str(), nullptr, false);
      }
    return out;
  }();
  return templates;
}

// What floorgen writes is read by the game as a scene: a number it cannot
// write (an infinity becomes null) would break the floor at load time.
void RequireFiniteNumbers(const Json& j) {
  if (j.is_number_float() && !std::isfinite(j.get<double>())) std::abort();
  if (j.is_structured())
    for (const auto& child : j) RequireFiniteNumbers(child);
}

}  // namespace

int Floor(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto kindExists = [](const std::string& kind) { return Templates().count(FloorKindTemplate(kind)) > 0; };
  pomra::FloorFile floor;
  std::vector<FloorError> errors;
  if (!ParseFloorFile(text, "fuzz.floor", kindExists, floor, errors)) {
    // Every refusal names the file and a position in it.
    for (const FloorError& e : errors)
      if (e.text.rfind("fuzz.floor:", 0) != 0) std::abort();
    return 0;
  }
  if (!errors.empty()) std::abort();
  // An accepted floor is whole: the writers index its grid without checks.
  if (floor.width < 1 || floor.height < 1 || floor.cells.size() != static_cast<size_t>(floor.width) * floor.height)
    std::abort();
  if (!floor.Inside(floor.startCol, floor.startRow) || !floor.Inside(floor.goalCol, floor.goalRow)) std::abort();
  for (const FloorPlacement& p : floor.placements)
    if (!floor.Inside(p.col, p.row) || !kindExists(p.kind)) std::abort();

  auto readTemplate = [](const std::string& path) -> std::optional<Json> {
    auto it = Templates().find(path);
    if (it == Templates().end()) return std::nullopt;
    return it->second;
  };
  RequireFiniteNumbers(floorgen::FloorScene(floor, readTemplate));
  RequireFiniteNumbers(floorgen::TerrainScene(floor));
  return 0;
}

}  // namespace pomra::fuzz
