/*
 * Writes samples as a WAV file, with a 44-byte header whose sizes are worked out beforehand from
 * the sample count, so nothing has to be patched afterwards.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "tools/sfxgen/synth/Synth.h"

namespace synth {

namespace {

// WAV fields are little-endian, and splitting them by shifts gives that order on any host.
void Put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
  out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
  out.write(b, 2);
}

}  // namespace

bool WriteWav(const std::string& path, const Buffer& samples, int sampleRate, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = path + ": cannot open for writing";
    return false;
  }
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data header,
  // then the samples.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamping first keeps the value within 16 bits; 0.9 becomes 29490.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put16(out, static_cast<uint16_t>(v));
  }
  if (!out) {
    error = path + ": write failed";
    return false;
  }
  return true;
}

}  // namespace synth
