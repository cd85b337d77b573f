#include "engine/ui/UiTextures.h"

#include <map>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

namespace {
struct Entry {
  bool read = false;
  engine::Image image;
  Vector2 size;
  const Renderer* owner = nullptr;
  TextureHandle handle;
};
std::map<std::string, Entry>& Cache() {
  static std::map<std::string, Entry> cache;
  return cache;
}

Entry& Read(const std::string& path) {
  Entry& e = Cache()[path];
  if (e.read) return e;
  e.read = true;
  std::optional<std::string> file = Resources::Locate(path, {".png"});
  if (!file) {
    Log::Error("UI texture \"" + path + "\": no such picture under the resource roots");
    return e;
  }
  std::string error;
  e.image = LoadPng(*file, &error);
  if (e.image.width <= 0) {
    Log::Error("UI texture \"" + path + "\": " + error);
    return e;
  }
  e.size = {static_cast<float>(e.image.width), static_cast<float>(e.image.height)};
  return e;
}
}  // namespace

namespace {
// "RenderTexture/<name>" shows what a camera draws into that named texture
// (the heroine viewers of the menus).
constexpr std::string_view kRenderTexturePrefix = "RenderTexture/";
std::shared_ptr<RenderTexture> NamedTarget(const std::string& path) {
  if (path.compare(0, kRenderTexturePrefix.size(), kRenderTexturePrefix) != 0) return nullptr;
  return RenderTexture::Named(path.substr(kRenderTexturePrefix.size()));
}
}  // namespace

Vector2 UiTextures::SizeOf(const std::string& path) {
  if (auto target = NamedTarget(path))
    return {static_cast<float>(target->width()), static_cast<float>(target->height())};
  return Read(path).size;
}

TextureHandle UiTextures::Get(Renderer& renderer, const std::string& path, Vector2 shownSize) {
  if (auto target = NamedTarget(path)) {
    target->NoteShown(shownSize.x, shownSize.y);
    return renderer.TargetTexture(target->target());
  }
  Entry& e = Read(path);
  if (e.image.width <= 0) return {};
  if (e.owner != &renderer || !e.handle.valid()) {
    e.handle = renderer.CreateTexture(e.image);
    e.owner = &renderer;
  }
  return e.handle;
}

void UiTextures::Clear() { Cache().clear(); }

}  // namespace engine::ui
