// Writes every music track the game names as a 16-bit mono WAV into the folder
// given on the command line, then a stamp file for the build.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/musicgen/Song.h"

namespace {
constexpr int kSampleRate = 22050;  // Hz; keeps a 20 s loop under 1 MB
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: musicgen <output folder>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "musicgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  for (const auto& song : musicgen::AllSongs()) {
    std::string error;
    if (!synth::WriteWav((dir / (song.name + ".wav")).string(), musicgen::RenderSong(song, kSampleRate), kSampleRate,
                         error)) {
      std::fprintf(stderr, "musicgen: %s\n", error.c_str());
      return 1;
    }
  }
  std::ofstream(dir / ".musicgen.stamp") << musicgen::AllSongs().size() << " tracks\n";
  std::printf("musicgen: %zu tracks written to %s\n", musicgen::AllSongs().size(), dir.string().c_str());
  return 0;
}
