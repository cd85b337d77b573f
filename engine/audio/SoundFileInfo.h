#pragma once
// Reads the length and format of WAV and Ogg Vorbis files from their headers,
// so the headless device can time clips without a decoder.

#include <istream>
#include <string>

#include "engine/audio/AudioTypes.h"

namespace engine {

struct SoundFileInfoResult {
  bool ok = false;
  SoundFileInfo info;
  std::string error;  // names the file and the field at fault when !ok
};

// Picks the parser from the file's first bytes ("RIFF" or "OggS").
SoundFileInfoResult ReadSoundFileInfo(const std::string& path);

// `name` is used in error texts only.
SoundFileInfoResult ParseWavInfo(std::istream& in, const std::string& name);
SoundFileInfoResult ParseOggInfo(std::istream& in, const std::string& name);

}  // namespace engine
