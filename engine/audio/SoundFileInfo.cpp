/*
 * Sniffs the first four bytes to choose a parser: "OggS" goes to the Ogg one, everything else to
 * the WAV one, which reports a wrong tag.
 */
#include "engine/audio/SoundFileInfo.h"

#include <fstream>

namespace engine {

SoundFileInfoResult ReadSoundFileInfo(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SoundFileInfoResult r;
    r.error = path + ": cannot open file";
    return r;
  }
  char magic[4] = {};
  in.read(magic, 4);
  const std::string tag(magic, static_cast<size_t>(in.gcount()));
  // A file shorter than four bytes leaves failbit set, and the parser's own reads would then fail
  // too.
  in.clear();
  if (tag == "OggS") return ParseOggInfo(in, path);
  return ParseWavInfo(in, path);
}

}  // namespace engine
