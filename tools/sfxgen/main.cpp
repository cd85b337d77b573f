// Writes every sound effect the game names as a 16-bit mono WAV into the
// folder given on the command line, then a stamp file for the build.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/sfxgen/SfxRecipes.h"

namespace {

constexpr int kSampleRate = 22050;  // Hz; plenty for short effects, half the size of 44.1 kHz

uint64_t SeedOf(const std::string& name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a, so each file keeps its own noise
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sfxgen <output folder>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  for (const auto& recipe : sfxgen::AllRecipes()) {
    synth::Renderer r(kSampleRate, recipe.seconds, SeedOf(recipe.name));
    recipe.render(r);
    r.SoftClip();
    r.Normalize(0.9f);
    r.FadeOut(0.01);
    std::string error;
    if (!synth::WriteWav((dir / (recipe.name + ".wav")).string(), r.Samples(), kSampleRate, error)) {
      std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
      return 1;
    }
  }
  std::ofstream(dir / ".sfxgen.stamp") << sfxgen::AllRecipes().size() << " effects\n";
  std::printf("sfxgen: %zu effects written to %s\n", sfxgen::AllRecipes().size(), dir.string().c_str());
  return 0;
}
