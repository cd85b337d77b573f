/*
 * Looks past the table rows at what they point to. CheckNamedFiles walks the story, skill, stage
 * and chapter rows and sends the paths it derives through Need, which asks the resource locator
 * whether a file exists. CheckDocumentsBuild instead lists the JSON documents on disk and hands
 * their text to the engine's build checks. Both carry on after a problem and return the whole
 * list, so an empty result means nothing was found.
 */
#include "game/data/AssetFiles.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/DocumentCheck.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "game/audio/SoundDefine.h"
#include "game/player/ModelPartsInfo.h"
#include "game/skill/SkillIcon.h"

namespace pomra {

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kImage = {".png"};
const std::vector<std::string> kModel = {".glb", ".gltf"};
const std::vector<std::string> kSound = {".wav", ".ogg"};

void Need(const std::string& path, const std::vector<std::string>& extensions, const std::string& source, size_t row,
          const std::string& field, std::vector<std::string>& out) {
  if (engine::Resources::Locate(path, extensions)) return;
  // Any one of the extensions is enough to pass, but only the first is printed: a missing model
  // reads as its path plus .glb, though a .gltf would have done as well. The list must therefore
  // never be empty.
  out.push_back(source + ": rows[" + std::to_string(row) + "]." + field + ": no file " + path + extensions.front());
}

void NeedBgm(SoundDefine::BgmType bgm, const std::string& source, size_t row, std::vector<std::string>& out) {
  // A type without sound data has no file to look for and adds no problem.
  if (const SoundDefine::BgmData* data = SoundDefine::GetBgmData(bgm))
    Need(std::string(SoundDefine::BGM_ROOT) + data->BgmName, kSound, source, row, "bgm", out);
}

}  // namespace

std::vector<std::string> CheckNamedFiles(const MasterTables& t) {
  std::vector<std::string> out;
  for (size_t i = 0; i < t.story.List.size(); ++i)
    if (!t.story.List[i].image.empty())
      Need("Story/Images/" + t.story.List[i].image, kImage, t.story.source(), i, "image", out);
  for (size_t i = 0; i < t.skill.List.size(); ++i) {
    const auto& r = t.skill.List[i];
    Need(SkillIcon::LoadTexture(r.skillType), kImage, t.skill.source(), i, "skillType", out);
    const std::pair<const char*, int> dress[] = {{"Body", r.bodyId}, {"Hair", r.hairId}, {"Top", r.topId},
                                                 {"Bottom", r.bottomId}};
    // An id of 0 or below names no part, so that slot is skipped.
    for (const auto& [part, id] : dress)
      if (id > 0) {
        std::string field = part;
        // ModelPath takes the part with its capital, while the message must name the row's field:
        // Body becomes body, then bodyId.
        field[0] = static_cast<char>(std::tolower(field[0]));
        Need(ModelPartsInfo::ModelPath(part, id), kModel, t.skill.source(), i, field + "Id", out);
      }
  }
  for (size_t i = 0; i < t.stage.List.size(); ++i) NeedBgm(t.stage.List[i].bgm, t.stage.source(), i, out);
  for (size_t i = 0; i < t.chapter.List.size(); ++i) NeedBgm(t.chapter.List[i].bgm, t.chapter.source(), i, out);
  return out;
}

std::vector<std::string> CheckDocumentsBuild(const std::string& assetsRoot, DocumentCounts& counts) {
  std::vector<std::string> out;
  // A folder that does not exist gives an empty list, adding neither problems nor counts. The
  // extension must match exactly, so .JSON is passed over.
  auto documents = [&](const char* folder, bool recursive) {
    std::vector<fs::path> found;
    std::error_code ec;
    const fs::path root = fs::path(assetsRoot) / folder;
    if (!fs::is_directory(root, ec)) return found;
    if (recursive) {
      for (const auto& e : fs::recursive_directory_iterator(root, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") found.push_back(e.path());
    } else {
      for (const auto& e : fs::directory_iterator(root, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());  // the same report on every machine
    return found;
  };
  for (const fs::path& file : documents("Prefabs", true)) {
    auto text = engine::ReadFile(file.string());
    auto problems = engine::CheckTemplateBuilds(text.value_or(""), file.string());
    out.insert(out.end(), problems.begin(), problems.end());
    // Adds to whatever the caller passed in, and counts a document even when it has problems.
    ++counts.templates;
  }
  for (const fs::path& file : documents("Scenes", false)) {
    auto text = engine::ReadFile(file.string());
    auto problems = engine::CheckSceneBuilds(text.value_or(""), file.string());
    out.insert(out.end(), problems.begin(), problems.end());
    ++counts.scenes;
  }
  return out;
}

}  // namespace pomra
