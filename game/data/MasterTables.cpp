#include "game/data/MasterTables.h"

#include "engine/core/Preferences.h"

namespace pomra {

MasterTextLoader MasterFileLoader(const std::string& assetsRoot) {
  return [assetsRoot](const std::string& path) -> std::optional<MasterText> {
    std::string file = assetsRoot + "/" + path + ".json";
    auto text = engine::ReadFile(file);
    if (!text) return std::nullopt;
    return MasterText{std::move(*text), file};
  };
}

namespace {
template <class Table>
bool LoadTable(Table& table, const MasterTextLoader& loader, std::vector<std::string>& errors) {
  std::string path = std::string(MasterTables::PATH_ROOT) + Table::NAME;
  auto text = loader(path);
  if (!text) {
    errors.push_back(path + ": the table asset is missing");
    return false;
  }
  return table.LoadFromText(text->text, text->source, errors);
}
}  // namespace

bool MasterTables::Load(const MasterTextLoader& loader, std::vector<std::string>& errors) {
  errors.clear();
  return LoadTable(playerParams, loader, errors) && LoadTable(skill, loader, errors) &&
         LoadTable(stage, loader, errors) && LoadTable(combo, loader, errors) && LoadTable(story, loader, errors) &&
         LoadTable(talent, loader, errors) && LoadTable(areaMission, loader, errors) &&
         LoadTable(chapter, loader, errors) && LoadTable(homeMessage, loader, errors) &&
         LoadTable(playerMotionPreset, loader, errors);
}

const std::vector<std::string>& MasterTables::TableNames() {
  static const std::vector<std::string> kNames = {MasterPlayerParams::NAME, MasterSkill::NAME,
                                                  MasterStage::NAME,        MasterCombo::NAME,
                                                  MasterStory::NAME,        MasterTalent::NAME,
                                                  MasterAreaMission::NAME,  MasterChapter::NAME,
                                                  MasterHomeMessage::NAME,  MasterPlayerMotionPreset::NAME};
  return kNames;
}

int MasterTables::RowCount(const std::string& name) const {
  if (name == MasterPlayerParams::NAME) return 1;
  if (name == MasterSkill::NAME) return static_cast<int>(skill.List.size());
  if (name == MasterStage::NAME) return static_cast<int>(stage.List.size());
  if (name == MasterCombo::NAME) return static_cast<int>(combo.List.size());
  if (name == MasterStory::NAME) return static_cast<int>(story.List.size());
  if (name == MasterTalent::NAME) return static_cast<int>(talent.List.size());
  if (name == MasterAreaMission::NAME) return static_cast<int>(areaMission.List.size());
  if (name == MasterChapter::NAME) return static_cast<int>(chapter.List.size());
  if (name == MasterHomeMessage::NAME) return static_cast<int>(homeMessage.List.size());
  if (name == MasterPlayerMotionPreset::NAME) return static_cast<int>(playerMotionPreset.List.size());
  return -1;
}

}  // namespace pomra
