#pragma once
// A persistent key-value store of strings in the user's data folder
// (SDL_GetPrefPath, or the folder given with --data-dir). Values live in
// memory until Save(), which writes the whole store atomically (temporary
// file, flush, rename): a crash or a full disk never leaves a half-written file.

#include <map>
#include <optional>
#include <string>

namespace engine {

class Preferences {
 public:
  // The process-wide store. Open() must have been called (the application
  // does it at start-up; tests open a temporary folder).
  static Preferences& Get();
  // Loads <folder>/prefs.json. A store that cannot be read is kept aside as
  // prefs.json.broken-<n> and an error is logged; the store then starts empty.
  static bool Open(const std::string& folder);
  static bool IsOpen();
  // The platform's per-user data folder for this game.
  static std::string DefaultFolder();
  // The folder the store lives in (also where backups are written).
  const std::string& folder() const { return _folder; }

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetString(const std::string& key, std::string value);
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetInt(const std::string& key, int value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Returns false (and logs why) when the file could not be written; the
  // previous file is then untouched.
  bool Save();

 private:
  std::string _folder;
  std::map<std::string, std::string> _values;
};

// Writes `contents` to `path` atomically. False (previous file intact) on failure.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string* error = nullptr);
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace engine
