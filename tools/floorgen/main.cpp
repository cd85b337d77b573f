// floorgen: every floor file of assets/Floors into its floor scene and its
// terrain scene under <out>/Scenes. Errors name the file, line and column;
// any error fails the build.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/stage/FloorFile.h"
#include "tools/floorgen/FloorScenes.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Binary mode keeps the bytes as they are on disk, which the comparison in WriteIfChanged relies
// on. A file that can't be opened gives nullopt, while an empty one gives an empty string.
std::optional<std::string> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file that already holds the same text is not opened for writing, so its modification time
// stays put and steps depending on it need not rerun. That case counts as success.
bool WriteIfChanged(const fs::path& p, const std::string& text) {
  if (auto old = ReadFile(p); old && *old == text) return true;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = "assets", out = "generated", stamp;
  CLI::App cli{"floorgen: floor files into floor and terrain scenes"};
  cli.add_option("--assets", assets, "the assets folder");
  cli.add_option("--out", out, "the generated folder");
  cli.add_option("--stamp", stamp, "file touched on success");
  CLI11_PARSE(cli, argc, argv);

  const fs::path assetsRoot(assets);
  auto kindExists = [&](const std::string& kind) {
    return fs::is_regular_file(assetsRoot / (pomra::FloorKindTemplate(kind) + ".json"));
  };
  // A missing template and one that isn't valid JSON both come back as nullopt, since parsing runs
  // with exceptions off. FloorScene then uses the kind itself as the component type and a height
  // of 0.
  auto readTemplate = [&](const std::string& path) -> std::optional<Json> {
    auto text = ReadFile(assetsRoot / (path + ".json"));
    if (!text) return std::nullopt;
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
  };

  std::vector<fs::path> files;
  if (fs::is_directory(assetsRoot / "Floors"))
    for (const auto& e : fs::directory_iterator(assetsRoot / "Floors"))
      if (e.path().extension() == ".floor") files.push_back(e.path());
  // Directory iteration has no specified order; sorting keeps the order of floors and their error
  // messages stable between runs.
  std::sort(files.begin(), files.end());

  fs::create_directories(fs::path(out) / "Scenes");
  // A failed floor is counted and skipped, so one run reports the errors of every floor before the
  // exit code is chosen.
  int failed = 0, written = 0;
  for (const fs::path& file : files) {
    auto text = ReadFile(file);
    std::vector<pomra::FloorError> errors;
    pomra::FloorFile floor;
    const std::string source = "Floors/" + file.filename().string();
    if (!text) {
      std::cerr << source << ": cannot read\n";
      ++failed;
      continue;
    }
    if (!pomra::ParseFloorFile(*text, source, kindExists, floor, errors)) {
      for (auto& e : errors) std::cerr << e.text << "\n";
      ++failed;
      continue;
    }
    const fs::path scenes = fs::path(out) / "Scenes";
    // If the floor scene can't be written, the terrain scene isn't attempted.
    if (!WriteIfChanged(scenes / (floor.name + ".json"), floorgen::FloorScene(floor, readTemplate).dump(1) + "\n") ||
        !WriteIfChanged(scenes / (floor.TerrainName() + ".json"), floorgen::TerrainScene(floor).dump(1) + "\n")) {
      std::cerr << source << ": cannot write its scenes under " << scenes.string() << "\n";
      ++failed;
      continue;
    }
    // Counts floors, not files, and includes those whose scenes were already up to date.
    ++written;
  }
  if (failed) return 1;
  // Reached only when no floor failed, so a failed run leaves an existing stamp as it was.
  if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << written << "\n";
  std::cout << "floorgen: wrote " << written << " floors to " << (fs::path(out) / "Scenes").string() << "\n";
  return 0;
}
