#pragma once
// What the command line names, checked before the game starts, so a typo
// gives one line saying what was looked for and where, and a non-zero exit,
// instead of an empty scene, a silent fallback or a stream of errors later.
// Each returns an empty string when all is well.

#include <cstdint>
#include <optional>
#include <string>

namespace pomra::app {

// The assets folder exists and holds the master tables or the scenes.
std::string CheckAssetsFolder(const std::string& folder);
// The generated folder exists and is not empty.
std::string CheckGeneratedFolder(const std::string& folder);
// Scenes/<name>.json under one of the resource roots.
std::string CheckScene(const std::string& name);
// A file to read scripted input from (not a folder).
std::string CheckInputFile(const std::string& path);
// --data-dir: given means a folder, never "" (which would quietly mean the player's own save).
std::string CheckDataDir(const std::optional<std::string>& given);
// --seed N: a whole number within 64 bits (signed). Empty string when read into `seed`.
std::string ParseSeed(const std::string& text, std::optional<int64_t>& seed);
// --frames N: a whole number from 0 within 64 bits. Empty string when read into `frames`.
std::string ParseFrames(const std::string& text, int64_t& frames);
// Creates the screenshot folder and proves a file can be written in it.
std::string PrepareScreenshotFolder(const std::string& folder);

}  // namespace pomra::app
