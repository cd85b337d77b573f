/*
 * Checks start-up arguments so that a wrong one is answered with a readable message. The checks
 * return an empty string when all is well and the reason otherwise, and the two parsers write
 * their result only on success. CheckScene searches the resource roots, so these must be set up
 * before it is called.
 */
#include "app/StartChecks.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "engine/core/Resources.h"

namespace fs = std::filesystem;

namespace pomra::app {

namespace {
// Used for messages only: shows where a relative path really leads, or the path as given when it
// cannot be resolved.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}
}  // namespace

std::string CheckAssetsFolder(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "no assets folder at " + Absolute(folder) + " (give one with --assets DIR)";
  // Either subfolder is enough; the folder is refused only when both are missing.
  if (!fs::is_directory(fs::path(folder) / "Master", ec) && !fs::is_directory(fs::path(folder) / "Scenes", ec))
    return "the assets folder " + Absolute(folder) + " holds neither Master/ nor Scenes/";
  return "";
}

std::string CheckGeneratedFolder(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    return "no generated art folder at " + Absolute(folder) + " (build the game first, or give --generated DIR)";
  if (fs::is_empty(folder, ec)) return "the generated art folder " + Absolute(folder) + " is empty";
  return "";
}

std::string CheckScene(const std::string& name) {
  // Two dots anywhere in the name are refused, as they could lead out of Scenes/.
  if (name.empty() || name.find("..") != std::string::npos) return "'" + name + "' is not a scene name";
  if (engine::Resources::Locate("Scenes/" + name, {".json"})) return "";
  std::string where;
  for (const auto& root : engine::Resources::Roots())
    where += (where.empty() ? "" : ", ") + Absolute((fs::path(root) / "Scenes").string());
  return "no scene '" + name + "' (looked for " + name + ".json in " + where + ")";
}

std::string CheckInputFile(const std::string& path) {
  std::error_code ec;
  // Tested first so that a folder gets its own message instead of "no such file".
  if (fs::is_directory(path, ec)) return "--input " + path + " is a folder, not a file of scripted input";
  if (!fs::is_regular_file(path, ec)) return "--input " + path + ": no such file";
  return "";
}

std::string CheckDataDir(const std::optional<std::string>& given) {
  // Leaving the option out is fine; only an option given with empty text is refused.
  if (given && given->empty()) return "--data-dir needs a folder (an empty one would mean the player's own save)";
  return "";
}

std::string ParseSeed(const std::string& text, std::optional<int64_t>& seed) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // from_chars stops at the first character it cannot use, so 12x parses as 12 with ptr short of
  // the end and is refused. A number beyond 64 bits sets ec.
  if (ec != std::errc() || ptr != end || text.empty())
    return "'" + text + "' is not a whole number within 64 bits";
  seed = v;
  return "";
}

std::string ParseFrames(const std::string& text, int64_t& frames) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // A minus sign parses, so -5 gets as far as the v < 0 test; 0 is accepted.
  if (ec != std::errc() || ptr != end || text.empty() || v < 0)
    return "'" + text + "' is not a whole number of frames from 0 within 64 bits";
  frames = v;
  return "";
}

std::string PrepareScreenshotFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) return "cannot create the screenshot folder " + Absolute(folder) + ": " + ec.message();
  // An existing folder may still be read-only, so creating a file is the real test. The probe is
  // removed again.
  const fs::path probe = fs::path(folder) / ".write-test";
  FILE* f = std::fopen(probe.c_str(), "wb");
  if (!f) return "cannot write screenshots into " + Absolute(folder);
  std::fclose(f);
  fs::remove(probe, ec);
  return "";
}

}  // namespace pomra::app
