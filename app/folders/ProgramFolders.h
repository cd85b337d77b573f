#pragma once
// Where a program of this project finds the assets and the generated art:
// the game, its benchmarks and tools all look the same way, so none of them
// needs environment variables set by hand.
//
//   1. the folder given on the command line, if any;
//   2. POMRA_ASSETS / POMRA_GENERATED;
//   3. walking up from the running executable: the first folder holding
//      assets/Master or assets/Scenes, and the first holding generated/
//      (build/<type>/generated for anything built into build/<type>).

#include <string>

namespace pomra::app {

// The running executable's folder (argv0 is the fallback where the system
// cannot say).
std::string ExecutableFolder(const char* argv0 = nullptr);

std::string FindAssets(const std::string& given = {}, const char* argv0 = nullptr);
std::string FindGenerated(const std::string& given = {}, const char* argv0 = nullptr);

}  // namespace pomra::app
