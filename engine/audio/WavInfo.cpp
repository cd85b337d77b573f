// RIFF/WAVE header reader: walks the chunk list, takes "fmt " and the size of
// "data", and skips everything else (LIST, fact, cue ...).

#include <array>
#include <cstdint>
#include <istream>
#include <string>

#include "engine/audio/SoundFileInfo.h"

namespace engine {

namespace {

// Builds the value by shifts, so the result does not depend on the host's byte order. Widening
// each byte first keeps the top one from being shifted into the sign bit of an int.
uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

// A short read counts as failure even if some bytes arrived; gcount tells the two apart.
bool ReadBytes(std::istream& in, unsigned char* dst, std::streamsize n) {
  in.read(reinterpret_cast<char*>(dst), n);
  return in.gcount() == n;
}

SoundFileInfoResult Fail(const std::string& name, const std::string& what) {
  SoundFileInfoResult r;
  r.error = name + ": " + what;
  return r;
}

}  // namespace

// Walks the chunks from offset 12 and returns as soon as a usable "data" chunk is met, so later
// chunks are not looked at. The sample bytes are never read, only their declared size.
SoundFileInfoResult ParseWavInfo(std::istream& in, const std::string& name) {
  in.seekg(0, std::ios::end);
  const auto fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(0, std::ios::beg);

  std::array<unsigned char, 12> riff{};
  if (!ReadBytes(in, riff.data(), 12)) return Fail(name, "RIFF header: file shorter than 12 bytes");
  if (std::string(reinterpret_cast<char*>(riff.data()), 4) != "RIFF")
    return Fail(name, "RIFF header: missing \"RIFF\" tag");
  if (std::string(reinterpret_cast<char*>(riff.data() + 8), 4) != "WAVE")
    return Fail(name, "RIFF header: form type is not \"WAVE\"");

  bool haveFmt = false;
  SoundFileInfo info;
  uint16_t blockAlign = 0;
  // Tracks the offset of the current chunk in step with the stream; 12 is the end of the RIFF
  // header.
  uint64_t pos = 12;
  while (true) {
    std::array<unsigned char, 8> head{};
    // Fewer than 8 bytes left means the list is over; the code after the loop then names the chunk
    // that was not found.
    if (!ReadBytes(in, head.data(), 8)) break;
    const std::string id(reinterpret_cast<char*>(head.data()), 4);
    const uint32_t size = Le32(head.data() + 4);
    pos += 8;
    if (id == "fmt ") {
      if (size < 16) return Fail(name, "fmt chunk: size " + std::to_string(size) + " is below 16");
      std::array<unsigned char, 16> fmt{};
      if (!ReadBytes(in, fmt.data(), 16)) return Fail(name, "fmt chunk: truncated");
      const uint16_t format = Le16(fmt.data());
      // 1 is PCM, 3 is IEEE float and 0xFFFE the extensible form, whose sub-format is not looked
      // at.
      if (format != 1 && format != 3 && format != 0xFFFE)
        return Fail(name, "fmt chunk: format tag " + std::to_string(format) + " is not PCM or float");
      info.channels = Le16(fmt.data() + 2);
      // Rates of 2^31 and above turn negative here, so the <= 0 test below refuses them as well.
      info.sampleRate = static_cast<int>(Le32(fmt.data() + 4));
      blockAlign = Le16(fmt.data() + 12);
      info.bitsPerSample = Le16(fmt.data() + 14);
      if (info.channels == 0) return Fail(name, "fmt chunk: channels is 0");
      if (info.sampleRate <= 0) return Fail(name, "fmt chunk: sample rate is 0");
      if (blockAlign == 0) return Fail(name, "fmt chunk: block align is 0");
      haveFmt = true;
      // Skips what follows the 16 bytes already read, plus the pad byte that keeps chunks at even
      // offsets: size 18 skips 2, size 17 skips 1 + 1.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (id == "data") {
      // The frame count and duration divide by values from "fmt ", so that chunk has to come
      // first.
      if (!haveFmt) return Fail(name, "data chunk: comes before the fmt chunk");
      // pos is 64 bits wide, so adding a size near 4 GB cannot wrap round and pass the test.
      if (pos + size > fileSize)
        return Fail(name, "data chunk: size " + std::to_string(size) + " runs past the end of the file (" +
                              std::to_string(fileSize - pos) + " bytes left)");
      // Integer division drops a partial last block. 176400 bytes at block align 4 give 44100
      // frames, which last 1.0 s at 44100 Hz.
      info.frameCount = size / blockAlign;
      info.duration = double(info.frameCount) / double(info.sampleRate);
      SoundFileInfoResult r;
      r.ok = true;
      r.info = info;
      return r;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
    pos += size + (size & 1);
    if (!in) break;
  }
  return Fail(name, haveFmt ? "data chunk: missing" : "fmt chunk: missing");
}

}  // namespace engine
