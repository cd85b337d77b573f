// Writes every generated texture as PNG below --out (SkillIcon/, Story/Images/,
// Textures/), plus Textures/manifest.json listing them.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/texgen/Catalogue.h"

int main(int argc, char** argv) {
  CLI::App app{"Paints the game's textures procedurally"};
  std::string out, stamp, storyTable;
  app.add_option("--out", out, "output root")->required();
  app.add_option("--stories", storyTable, "story table (JSON) naming the story pictures");
  app.add_option("--stamp", stamp, "file touched after a successful run");
  CLI11_PARSE(app, argc, argv);

  std::vector<std::string> storyNames;
  if (!storyTable.empty()) {
    std::string err;
    storyNames = texgen::ReadStoryImageNames(storyTable, err);
    if (!err.empty()) {
      std::fprintf(stderr, "texgen: %s\n", err.c_str());
      return 1;
    }
  }
  std::vector<texgen::GeneratedImage> images = texgen::BuildSkillIcons();
  for (auto* family : {&texgen::BuildUiTextures})
    for (auto& img : family()) images.push_back(std::move(img));
  for (auto& img : texgen::BuildStoryImages(storyNames)) images.push_back(std::move(img));
  for (auto& img : texgen::BuildStageImages()) images.push_back(std::move(img));

  nlohmann::ordered_json manifest = nlohmann::ordered_json::array();
  int failures = 0;
  for (const texgen::GeneratedImage& img : images) {
    const std::string err = img.image.SavePng(out + "/" + img.path);
    if (!err.empty()) {
      std::fprintf(stderr, "texgen: %s\n", err.c_str());
      ++failures;
    }
    manifest.push_back(img.path);
  }
  std::ofstream(out + "/Textures/manifest.json") << manifest.dump(1) << "\n";
  if (failures) return 1;
  if (!stamp.empty()) std::ofstream(stamp) << images.size() << " textures\n";
  std::printf("texgen: wrote %zu textures to %s\n", images.size(), out.c_str());
  return 0;
}
