/*
 * Turns an optional folder argument, the environment and the executable's place on disk into the
 * path of the assets or generated folder. Both finders return at the first source that answers,
 * and a path given by hand is not checked here.
 */
#include "app/folders/ProgramFolders.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace pomra::app {

std::string ExecutableFolder(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) self = fs::weakly_canonical(fs::path(argv0 ? argv0 : ""), ec);
  return self.parent_path().string();
}

namespace {
template <typename Match>
std::string WalkUp(const char* argv0, Match match) {
  // Goes from the innermost folder outward: for /p/build/rel/pomra it tries /p/build/rel,
  // /p/build, then /p. The filesystem root is its own parent, which ends the loop.
  for (fs::path p = ExecutableFolder(argv0); !p.empty() && p != p.parent_path(); p = p.parent_path())
    if (match(p)) return p.string();
  return {};
}
}  // namespace

std::string FindAssets(const std::string& given, const char* argv0) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("POMRA_ASSETS"); env && *env) return env;
  const std::string root = WalkUp(argv0, [](const fs::path& p) {
    return fs::is_directory(p / "assets" / "Master") || fs::is_directory(p / "assets" / "Scenes");
  });
  // With nothing found, the relative name is left to the working directory.
  return root.empty() ? "assets" : (fs::path(root) / "assets").string();
}

std::string FindGenerated(const std::string& given, const char* argv0) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("POMRA_GENERATED"); env && *env) return env;
  const std::string root = WalkUp(argv0, [](const fs::path& p) { return fs::is_directory(p / "generated"); });
  return root.empty() ? "generated" : (fs::path(root) / "generated").string();
}

}  // namespace pomra::app
