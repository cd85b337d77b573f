/*
 * Keeps one process-wide string map and moves it between memory and a JSON file. Open replaces the
 * whole map with the file's content and remembers the folder; the getters and setters then touch
 * memory only, until Save writes everything back through WriteFileAtomically. Numbers are stored
 * as decimal text, so a key can be read as a string or as an integer.
 */
#include "engine/core/Preferences.h"

#include <SDL.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
Preferences gPrefs;
bool gOpen = false;

struct Store {
  std::map<std::string, std::string> values;
  void Serialize(Archive& ar) { ar("values", values); }
};

std::string StorePath(const std::string& folder) { return (fs::path(folder) / "prefs.json").string(); }
}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The temporary file sits beside the target, because rename() can replace a file in one step only
// within one file system.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
  };
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return fail("cannot create " + tmp);
  bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
  // The data must reach the disk before the rename; otherwise a power cut could leave the new name
  // on an incomplete file.
  ok = ok && std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
  // fclose() stands first so that the file is closed even after a failed write; it can also report
  // a late write error itself.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    // remove() may change errno, and fail() builds its message from it.
    int saved = errno;
    std::remove(tmp.c_str());
    errno = saved;
    return fail("cannot write " + tmp);
  }
  // rename() replaces the old file in one step: readers see old or new, never half.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    std::remove(tmp.c_str());
    errno = saved;
    return fail("cannot replace " + path);
  }
  return true;
}

Preferences& Preferences::Get() { return gPrefs; }

std::string Preferences::DefaultFolder() {
  // SDL allocates this string, so it is copied and then released with SDL_free.
  char* p = SDL_GetPrefPath("pomra", "pomra");
  if (!p) return "userdata";
  std::string folder = p;
  SDL_free(p);
  return folder;
}
bool Preferences::IsOpen() { return gOpen; }

bool Preferences::Open(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Assigning in place keeps references from Get() valid; values not yet saved are dropped. The
  // store counts as open from here on, even when Open returns false below.
  gPrefs = Preferences{};
  gPrefs._folder = folder;
  gOpen = true;
  std::string path = StorePath(folder);
  auto text = ReadFile(path);
  if (!text) return true;  // first start
  Store store;
  std::vector<std::string> errors;
  if (ReadJson(*text, store, path, errors, {.rejectUnknownMembers = false})) {
    gPrefs._values = std::move(store.values);
    return true;
  }
  // Keep what could not be read instead of overwriting it on the next save.
  std::string backup;
  // Takes the first free number, so earlier backups survive: with .broken-1 and .broken-2 present,
  // the new one is .broken-3.
  for (int n = 1;; ++n) {
    backup = path + ".broken-" + std::to_string(n);
    if (!fs::exists(backup)) break;
  }
  const std::string why = errors.empty() ? std::string("unreadable") : errors.front();
  fs::rename(path, backup, ec);
  if (ec) {
    // The store starts empty either way; the next Save() may then replace the
    // unreadable file, and the log is the only trace of it.
    Log::Error("preferences unreadable (" + why + ") and could not be kept as " + backup + ": " + ec.message());
    return false;
  }
  Log::Error("preferences unreadable, kept as " + backup + ": " + why);
  return false;
}

bool Preferences::HasKey(const std::string& key) const { return _values.count(key) > 0; }

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  auto it = _values.find(key);
  return it == _values.end() ? fallback : it->second;
}

void Preferences::SetString(const std::string& key, std::string value) { _values[key] = std::move(value); }

int Preferences::GetInt(const std::string& key, int fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  // stoi throws on text without a leading number and on values outside int, and both give the
  // fallback. Trailing text is ignored, so "12abc" reads as 12.
  try {
    return std::stoi(it->second);
  } catch (...) {
    return fallback;
  }
}

void Preferences::SetInt(const std::string& key, int value) { _values[key] = std::to_string(value); }
void Preferences::DeleteKey(const std::string& key) { _values.erase(key); }
void Preferences::DeleteAll() { _values.clear(); }

bool Preferences::Save() {
  // The folder is empty until Open has set it.
  if (_folder.empty()) {
    Log::Error("preferences: no folder opened, nothing saved");
    return false;
  }
  Store store{_values};
  std::string error;
  if (!WriteFileAtomically(StorePath(_folder), WriteJson(store, 1), &error)) {
    Log::Error("preferences not saved: " + error);
    return false;
  }
  return true;
}

}  // namespace engine
