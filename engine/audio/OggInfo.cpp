// Ogg Vorbis length without decoding: the sample rate comes from the Vorbis
// identification header on the first page, the length from the granule
// position (the last sample frame) of the stream's last page.

#include <algorithm>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "engine/audio/SoundFileInfo.h"

namespace engine {

namespace {

// Finds a Vorbis file's channel count, sample rate and length from its first and last pages.
// ParseOggInfo checks the first page and notes its stream serial, then searches the end of the
// file backwards for a page of that stream with a usable granule position. Numbers are assembled
// byte by byte as little-endian, so the result does not depend on the machine's byte order. Every
// failure returns a result holding the file name and the reason.
uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t Le64(const unsigned char* p) { return uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32); }

SoundFileInfoResult Fail(const std::string& name, const std::string& what) {
  SoundFileInfoResult r;
  r.error = name + ": " + what;
  return r;
}

constexpr size_t kPageHeader = 27;
// Larger than the biggest page, 27 + 255 + 255 * 255 = 65307 bytes, so the last page fits in
// whole.
constexpr size_t kTailScan = 65536 + 512;  // an Ogg page is at most ~64 KiB

}  // namespace

SoundFileInfoResult ParseOggInfo(std::istream& in, const std::string& name) {
  in.seekg(0, std::ios::end);
  const auto fileSize = static_cast<size_t>(in.tellg());
  in.seekg(0, std::ios::beg);

  std::vector<unsigned char> head(std::min<size_t>(fileSize, 4096));
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  if (head.size() < kPageHeader || std::string(reinterpret_cast<char*>(head.data()), 4) != "OggS")
    return Fail(name, "first page: missing \"OggS\" capture pattern");
  const uint32_t serial = Le32(head.data() + 14);
  // The segment table holds one byte per segment, so with 1 segment the packet starts at 27 + 1 =
  // 28.
  const size_t segments = head[26];
  const size_t packet = kPageHeader + segments;
  // The 16 bytes are type 1, "vorbis" 6, version 4, channels 1 and rate 4.
  if (head.size() < packet + 16) return Fail(name, "first page: truncated identification header");
  if (head[packet] != 1 || std::string(reinterpret_cast<char*>(head.data() + packet + 1), 6) != "vorbis")
    return Fail(name, "first page: not a Vorbis stream (only Vorbis is supported)");

  SoundFileInfo info;
  info.channels = head[packet + 11];
  info.sampleRate = static_cast<int>(Le32(head.data() + packet + 12));
  if (info.channels == 0) return Fail(name, "identification header: channels is 0");
  // Also refuses rates of 2^31 and above, which turn negative in the cast.
  if (info.sampleRate <= 0) return Fail(name, "identification header: sample rate is 0");

  const size_t tailStart = fileSize > kTailScan ? fileSize - kTailScan : 0;
  std::vector<unsigned char> tail(fileSize - tailStart);
  // A short first read would leave the stream failed, and the seek would then do nothing.
  in.clear();
  in.seekg(static_cast<std::streamoff>(tailStart), std::ios::beg);
  in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
  // Starts at the last offset where a full header fits: 73 for a tail of 100 bytes. Below 27 bytes
  // the loop does not run.
  for (size_t i = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; i-- > 0;) {
    if (tail[i] != 'O' || tail[i + 1] != 'g' || tail[i + 2] != 'g' || tail[i + 3] != 'S') continue;
    // Skips pages of other streams, and most chance matches of the pattern inside packet data.
    if (Le32(tail.data() + i + 14) != serial) continue;
    const uint64_t granule = Le64(tail.data() + i + 6);
    if (granule == ~uint64_t(0)) continue;  // page without a finished packet
    info.frameCount = granule;
    // For example, 441000 frames at 44100 Hz give 10 seconds.
    info.duration = double(granule) / double(info.sampleRate);
    SoundFileInfoResult r;
    r.ok = true;
    r.info = info;
    return r;
  }
  return Fail(name, "last page: no page with a granule position found");
}

}  // namespace engine
