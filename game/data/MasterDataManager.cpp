/*
 * Fills the master tables from the game's resources when the manager wakes, and logs whatever went
 * wrong.
 */
#include "game/data/MasterDataManager.h"

#include "engine/core/Log.h"
#include "game/frame/ResourceManager.h"

namespace pomra {

MasterTextLoader MasterDataManager::ResourceLoader() {
  return [](const std::string& path) -> std::optional<MasterText> {
    auto text = ResourceManager::LoadText(path);
    if (!text) return std::nullopt;
    std::string file = ResourceManager::FileOf(path);
    // Falls back to the resource path, so that messages still name a source when no file is known.
    return MasterText{std::move(*text), file.empty() ? path : file};
  };
}

void MasterDataManager::Awake() {
  std::vector<std::string> errors;
  _loaded = Load(ResourceLoader(), errors);
  for (const auto& e : errors) engine::Log::Error(e);
  // Runs last, and also after a failed load; loaded() tells the two cases apart.
  MonoSingleton<MasterDataManager>::Awake();
}

}  // namespace pomra
