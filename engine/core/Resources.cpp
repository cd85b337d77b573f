/*
 * Turns a resource path and a type into a shared, cached object. LoadUntyped checks the cache,
 * then asks each loader registered for the type in turn: Locate finds a file with one of that
 * loader's extensions, and the loader parses it. Roots, loaders and cache live in one static
 * state, into which the built-in loaders are put on first use.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/core/Preferences.h"
#include "engine/core/Template.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct LoaderEntry {
  std::vector<std::string> extensions;
  Resources::Loader load;
};

struct State {
  std::vector<std::string> roots{"assets"};
  // Several loaders may serve one type (templates from .json documents and
  // from .glb models); they are tried in registration order.
  std::unordered_map<std::type_index, std::vector<LoaderEntry>> loaders;
  // The type is part of the key, so one path can be cached both as text and as a template.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  bool builtinsRegistered = false;
};

State& S() {
  static State s;
  return s;
}

void RegisterBuiltins() {
  State& s = S();
  if (s.builtinsRegistered) return;
  s.builtinsRegistered = true;
  // The empty extension lets a path that already names its file, such as "a/b.csv", match as it
  // is.
  s.loaders[typeid(TextAsset)].push_back(
      {{".json", ".txt", ""}, [](const std::string& file, const std::string& path) -> std::shared_ptr<void> {
         auto text = ReadFile(file);
         if (!text) return nullptr;
         return std::make_shared<TextAsset>(TextAsset{path, file, std::move(*text)});
       }});
  s.loaders[typeid(Template)].push_back(
      {{".json"}, [](const std::string& file, const std::string&) -> std::shared_ptr<void> {
         auto text = ReadFile(file);
         if (!text) return nullptr;
         return Template::Parse(*text, file);
       }});
}

}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
  S().roots = std::move(roots);
  // Cached entries came from the old roots. Callers that still hold a resource keep it alive.
  ClearCache();
}

const std::vector<std::string>& Resources::Roots() { return S().roots; }

std::optional<std::string> Resources::Locate(const std::string& path, const std::vector<std::string>& extensions) {
  // Resource paths are relative names inside the roots: never absolute, never upward.
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return std::nullopt;
  // Roots come before extensions: with roots A and B and extensions .json and .txt, A/x.txt wins
  // over B/x.json.
  for (const std::string& root : S().roots) {
    for (const std::string& ext : extensions) {
      fs::path p = fs::path(root) / (path + ext);
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  }
  return std::nullopt;
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
  // Runs first so that the built-in loaders stay ahead of the one added here.
  RegisterBuiltins();
  S().loaders[type].push_back({std::move(extensions), std::move(loader)});
}

std::shared_ptr<const void> Resources::LoadUntyped(std::type_index type, const std::string& path) {
  RegisterBuiltins();
  State& s = S();
  auto key = std::make_pair(type, path);
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  auto loaders = s.loaders.find(type);
  if (loaders == s.loaders.end()) return nullptr;
  for (const LoaderEntry& loader : loaders->second) {
    auto file = Locate(path, loader.extensions);
    if (!file) continue;
    std::shared_ptr<void> res = loader.load(*file, path);
    // A null result passes the turn to the next loader. Failures are not cached, so a later call
    // looks for the file again.
    if (res) {
      s.cache[key] = res;
      return res;
    }
  }
  return nullptr;
}

void Resources::ClearCache() { S().cache.clear(); }

}  // namespace engine
