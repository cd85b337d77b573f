#pragma once
// Every resource the game loads goes through here, by path below the
// resource folders ("Master/MasterSkill", "Prefabs/System/AudioManager").

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/frame/MonoSingleton.h"

namespace pomra {

class ResourceManager : public MonoSingleton<ResourceManager> {
  ENGINE_COMPONENT(ResourceManager)
 public:
  bool DontDestroy() const override { return true; }

  // Null when there is no such resource; each caller decides what that means.
  template <class T>
  static std::shared_ptr<const T> Load(const std::string& path) {
    return engine::Resources::Load<T>(path);
  }
  static std::optional<std::string> LoadText(const std::string& path) {
    auto t = engine::Resources::Load<engine::TextAsset>(path);
    return t ? std::optional<std::string>(t->text) : std::nullopt;
  }
  // The file a text resource came from, for error messages ("" when missing).
  static std::string FileOf(const std::string& path) {
    auto t = engine::Resources::Load<engine::TextAsset>(path);
    return t ? t->file : std::string();
  }
  // The first resource folder: the shipped assets.
  static std::string AssetsRoot() {
    auto& roots = engine::Resources::Roots();
    return roots.empty() ? std::string("assets") : roots.front();
  }
};

}  // namespace pomra
