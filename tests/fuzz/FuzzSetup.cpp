#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/fuzz/FuzzTargets.h"

namespace pomra::fuzz {

const char* AssetsFolder() {
  const char* env = std::getenv("POMRA_ASSETS");
  return env ? env : POMRA_SOURCE_DIR "/assets";
}

const char* GeneratedFolder() {
  const char* env = std::getenv("POMRA_GENERATED");
  return env ? env : POMRA_BINARY_DIR "/generated";
}

void PrepareOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  // Millions of inputs: the readers' error lines would drown the fuzzer's own.
  engine::Log::SetConsole(false);
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Resources::SetRoots({AssetsFolder(), GeneratedFolder()});
}

}  // namespace pomra::fuzz
