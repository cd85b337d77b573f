/*
 * Finds the size and the GPU texture of UI pictures by path, from one State shared by all calls.
 * Sprite asks PackedOf, which asks AtlasOf for the folder's index; a packed sprite gives its page
 * and a part of it, another falls back to Get on its own picture. Read loads pixels without a
 * renderer, and Upload makes the texture when it is first drawn. Failures are remembered like
 * successes, so a bad file is not tried again until Clear.
 */
#include "engine/ui/UiTextures.h"

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

namespace {

// What a folder's atlas.json holds.
struct AtlasIndex {
  std::vector<std::string> pages;
  std::map<std::string, std::array<int, 5>> sprites;  // page, x, y, width, height
  void Serialize(Archive& ar) { ar("pages", pages)("sprites", sprites); }
};

// read is set even when loading fails; a width of zero or less then marks the failure. The pixels
// stay after the upload, so another renderer can get its own texture without reading the file
// again.
struct Entry {
  bool read = false;
  engine::Image image;
  Vector2 size;
  const Renderer* owner = nullptr;
  TextureHandle handle;
};

// A sprite as its folder's atlas has it: its page and its pixels there.
struct Packed {
  bool looked = false;
  std::string page;  // empty: not packed, drawn from its own picture
  std::array<int, 4> rect{};
};

struct State {
  std::map<std::string, Entry> entries;  // pictures by themselves
  std::map<std::string, Packed> packed;
  std::map<std::string, AtlasIndex> atlases;  // by folder; empty when the folder has none or it is broken
  uint32_t generation = 0;
};
State& S() {
  static State s;
  return s;
}

const AtlasIndex& AtlasOf(const std::string& folder) {
  auto found = S().atlases.find(folder);
  if (found != S().atlases.end()) return found->second;
  // The entry is made before the file is searched for, so a folder with no index or a broken one
  // keeps an empty one and is not searched again.
  AtlasIndex& index = S().atlases[folder];
  std::optional<std::string> file = Resources::Locate(folder + "/atlas", {".json"});
  if (!file) return index;
  std::vector<std::string> errors;
  std::optional<std::string> text = ReadFile(*file);
  AtlasIndex read;
  if (!text) errors.push_back(*file + ": cannot be read");
  else ReadJson(*text, read, *file, errors);
  // After a read failure an empty map stands in, so half-read sprites add no errors of their own.
  for (const auto& [path, s] : errors.empty() ? read.sprites : decltype(read.sprites){}) {
    // With two pages, 0 and 1 pass and 2 fails; PackedOf indexes the pages on the strength of this
    // check. One bad sprite rejects the folder's whole index.
    if (s[0] < 0 || s[0] >= static_cast<int>(read.pages.size()))
      errors.push_back(*file + ": sprites." + path + ": page " + std::to_string(s[0]) + " is not among the pages");
    else if (s[1] < 0 || s[2] < 0 || s[3] <= 0 || s[4] <= 0)
      errors.push_back(*file + ": sprites." + path + ": expected a place and a size above zero");
  }
  if (!errors.empty()) {
    for (const std::string& e : errors) Log::Error("UI atlas " + e + " (its sprites are drawn from their own pictures)");
    return index;
  }
  index = std::move(read);
  return index;
}

Entry& Read(const std::string& path) {
  Entry& e = S().entries[path];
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

Packed& PackedOf(const std::string& path) {
  Packed& p = S().packed[path];
  if (p.looked) return p;
  p.looked = true;
  // Only the sprite's own folder is asked: "icons/gold/coin" is looked up in the index of
  // "icons/gold", under its full path.
  const size_t slash = path.rfind('/');
  const AtlasIndex& atlas = AtlasOf(slash == std::string::npos ? std::string() : path.substr(0, slash));
  if (auto s = atlas.sprites.find(path); s != atlas.sprites.end()) {
    const std::array<int, 5>& r = s->second;
    p.page = atlas.pages[static_cast<size_t>(r[0])];
    p.rect = {r[1], r[2], r[3], r[4]};
  }
  return p;
}

TextureHandle Upload(Renderer& renderer, Entry& e) {
  if (e.image.width <= 0) return {};
  if (e.owner != &renderer || !e.handle.valid()) {
    e.handle = renderer.CreateTexture(e.image);
    e.owner = &renderer;
  }
  return e.handle;
}

// "RenderTexture/<name>" shows what a camera draws into that named texture
// (the heroine viewers of the menus).
constexpr std::string_view kRenderTexturePrefix = "RenderTexture/";

}  // namespace

std::shared_ptr<RenderTexture> UiTextures::NamedTarget(const std::string& path) {
  if (path.compare(0, kRenderTexturePrefix.size(), kRenderTexturePrefix) != 0) return nullptr;
  return RenderTexture::Named(path.substr(kRenderTexturePrefix.size()));
}

Vector2 UiTextures::SizeOf(const std::string& path) {
  if (auto target = NamedTarget(path))
    return {static_cast<float>(target->width()), static_cast<float>(target->height())};
  // The index alone answers for a packed sprite; its page is not loaded.
  if (const Packed& p = PackedOf(path); !p.page.empty())
    return {static_cast<float>(p.rect[2]), static_cast<float>(p.rect[3])};
  return Read(path).size;
}

TextureHandle UiTextures::Get(Renderer& renderer, const std::string& path, Vector2 shownSize) {
  if (auto target = NamedTarget(path)) {
    target->NoteShown(shownSize.x, shownSize.y);
    return renderer.TargetTexture(target->target());
  }
  return Upload(renderer, Read(path));
}

UiSprite UiTextures::Sprite(Renderer& renderer, const std::string& path) {
  Packed& p = PackedOf(path);
  if (p.page.empty()) return {Get(renderer, path), {0, 0, 1, 1}};
  Entry& page = Read(p.page);
  const int w = page.image.width, h = page.image.height;
  if (w <= 0 || p.rect[0] + p.rect[2] > w || p.rect[1] + p.rect[3] > h) {
    if (w > 0)
      Log::Error("UI atlas: sprite \"" + path + "\" runs past its page \"" + p.page + "\" (drawn from its own picture)");
    // Clearing the page makes the fallback last until Clear, so the error is logged once and
    // SizeOf then gives the picture's own size.
    p.page.clear();
    return {Get(renderer, path), {0, 0, 1, 1}};
  }
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // On a 512 x 256 page, a sprite at (128, 64) of 64 x 32 pixels gets u 0.25 to 0.375 and v 0.25
  // to 0.375.
  return {Upload(renderer, page),
          {static_cast<float>(p.rect[0]) / fw, static_cast<float>(p.rect[1]) / fh,
           static_cast<float>(p.rect[0] + p.rect[2]) / fw, static_cast<float>(p.rect[1] + p.rect[3]) / fh}};
}

void UiTextures::Clear() {
  S().entries.clear();
  S().packed.clear();
  S().atlases.clear();
  // Not reset with the maps: a repeated value would let a UiDrawCache take stale handles for
  // current ones.
  ++S().generation;
}

uint32_t UiTextures::generation() { return S().generation; }

}  // namespace engine::ui
