// Writes every generated texture as PNG below --out (SkillIcon/, Story/Images/,
// Textures/), plus Textures/manifest.json listing them, and the UI sprites of
// Textures/UI/ packed once more into atlas pages with their index
// (Textures/UI/atlas_N.png, Textures/UI/atlas.json).

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/texgen/Catalogue.h"
#include "tools/texgen/UiAtlas.h"

int main(int argc, char** argv) {
  CLI::App app{"Paints the game's textures procedurally"};
  std::string out, stamp, storyTable;
  app.add_option("--out", out, "output root")->required();
  app.add_option("--stories", storyTable, "story table (JSON) naming the story pictures");
  app.add_option("--stamp", stamp, "file touched after a successful run");
  CLI11_PARSE(app, argc, argv);

  std::vector<std::string> storyNames;
  // Without --stories the name list stays empty and the story builder still runs with it. A table
  // that cannot be read ends the run before anything is painted or written.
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

  // The UI's own sprites share pages; story pictures, icons and stage pictures are shown alone.
  const std::string uiFolder = "Textures/UI";
  // These pointers refer to elements of `images`, so they are gathered only once the list is
  // complete. Appending the atlas pages below may reallocate it and leave them dangling, so
  // packing has to finish first and they must not be used after that.
  std::vector<const texgen::GeneratedImage*> uiSprites;
  for (const texgen::GeneratedImage& img : images)
    if (img.path.rfind(uiFolder + "/", 0) == 0) uiSprites.push_back(&img);
  std::string atlasError;
  texgen::Atlas atlas = texgen::PackAtlas(uiSprites, 1024, 1024, 2, atlasError);
  if (!atlasError.empty()) {
    std::fprintf(stderr, "texgen: %s\n", atlasError.c_str());
    return 1;
  }
  // The pages join `images` to be saved and listed in the manifest like the rest. Moving them out
  // keeps the length of `atlas.pages` but not the pixels, so the index written later can rely on
  // the page count and sprite rectangles only.
  for (size_t i = 0; i < atlas.pages.size(); ++i)
    images.push_back({uiFolder + "/atlas_" + std::to_string(i) + ".png", std::move(atlas.pages[i])});

  nlohmann::ordered_json manifest = nlohmann::ordered_json::array();
  int failures = 0;
  for (const texgen::GeneratedImage& img : images) {
    const std::string err = img.image.SavePng(out + "/" + img.path);
    // A failed save is reported and counted but does not stop the loop, so one run shows every
    // failure. The path still enters the manifest; the exit code of 1 and the untouched stamp mark
    // the output as incomplete.
    if (!err.empty()) {
      std::fprintf(stderr, "texgen: %s\n", err.c_str());
      ++failures;
    }
    manifest.push_back(img.path);
  }
  std::ofstream(out + "/Textures/manifest.json") << manifest.dump(1) << "\n";
  std::ofstream(out + "/" + uiFolder + "/atlas.json") << texgen::AtlasIndexJson(atlas, uiFolder);
  if (failures) return 1;
  if (!stamp.empty()) std::ofstream(stamp) << images.size() << " textures\n";
  std::printf("texgen: wrote %zu textures to %s\n", images.size(), out.c_str());
  return 0;
}
