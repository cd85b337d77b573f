// Writes every generated model as .glb below --out, plus Models/manifest.json
// listing them. Same program, same bytes: nothing here depends on time or
// unseeded randomness.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/model/Gltf.h"
#include "tools/modelgen/Catalogue.h"

// Runs in one pass: read the options, build all models in memory, save them in order, then write
// the manifest. A failed save is printed and counted without ending the loop, so a single run
// reports every failed save, and the exit code becomes 1.
int main(int argc, char** argv) {
  CLI::App app{"Builds the game's models procedurally"};
  std::string out, stamp;
  app.add_option("--out", out, "output root (models go to <out>/Models/...)")->required();
  app.add_option("--stamp", stamp, "file touched after a successful run");
  CLI11_PARSE(app, argc, argv);

  const std::vector<modelgen::GeneratedModel> models = modelgen::BuildAllModels();
  nlohmann::ordered_json manifest = nlohmann::ordered_json::array();
  int failures = 0;
  for (const modelgen::GeneratedModel& m : models) {
    const std::string err = engine::SaveGltf(m.model, out + "/" + m.path);
    if (!err.empty()) {
      std::fprintf(stderr, "modelgen: %s\n", err.c_str());
      ++failures;
    }
    manifest.push_back(m.path);
  }
  std::ofstream(out + "/Models/manifest.json") << manifest.dump(1) << "\n";
  if (failures) return 1;
  // Comes after the failure check, so a run with any failed save leaves the old stamp alone and
  // does not look finished.
  if (!stamp.empty()) std::ofstream(stamp) << models.size() << " models\n";
  std::printf("modelgen: wrote %zu models to %s/Models\n", models.size(), out.c_str());
  return 0;
}
