/*
 * Checks the WAV and Ogg header readers on byte strings built in memory, and then the entry point
 * that opens a file and chooses between them. Good input must give the format and the length in
 * seconds. Bad input must give an error that holds both the file name and the field at fault. The
 * damaged WAV files come from one valid file that is patched, cut or reordered, so their offsets
 * depend on the layout MakeWav writes.
 */
#include "engine/audio/SoundFileInfo.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/engine/audio/TestSounds.h"

namespace {

using audio_test::MakeWav;
using audio_test::PutLe;
using audio_test::WavFormat;

engine::SoundFileInfoResult ParseWav(const std::string& bytes) {
  // The reader takes a stream, so no file is needed; the name is passed only so that errors can
  // mention it.
  std::istringstream in(bytes);
  return engine::ParseWavInfo(in, "clip.wav");
}

TEST(WavInfo, ReadsFormatAndLength) {
  for (const WavFormat format :
       {WavFormat{0.5, 22050, 1, 16}, WavFormat{2.0, 44100, 2, 16}, WavFormat{0.25, 48000, 2, 8}}) {
    const auto r = ParseWav(MakeWav(format));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.info.channels, format.channels);
    EXPECT_EQ(r.info.sampleRate, format.sampleRate);
    EXPECT_EQ(r.info.bitsPerSample, format.bits);
    EXPECT_NEAR(r.info.duration, format.seconds, 1e-4);
  }
}

TEST(WavInfo, SkipsForeignChunksIncludingOddSizedOnes) {
  std::string wav = MakeWav({1.0, 8000, 1, 16});
  // An odd-sized LIST chunk (with its pad byte) between the header and fmt.
  std::string list = "LIST";
  // The size says 3, but the body takes 4 bytes because RIFF chunks start on even offsets. A
  // reader that forgets the pad byte would look for fmt one byte too early.
  PutLe(list, 3, 4);
  list += "abc";
  list.push_back('\0');
  // Offset 12 is just past the WAVE tag. The RIFF size at offset 4 keeps its old value, and the
  // file must still be read.
  wav.insert(12, list);
  const auto r = ParseWav(wav);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NEAR(r.info.duration, 1.0, 1e-6);
}

TEST(WavInfo, MalformedFilesNameTheFileAndTheField) {
  const std::string good = MakeWav({0.1, 8000, 1, 16});
  // Overwrites bytes in place, so the length and all later offsets stay the same. In MakeWav's
  // layout the fmt size is at 16, the format tag at 20, channels at 22, the sample rate at 24,
  // block align at 32 and the data chunk at 36.
  auto patched = [&](size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  std::string zero16(2, '\0');
  // The 12-byte header, then the whole data chunk, then the 24 bytes of fmt. Each chunk is sound
  // by itself; only the order is wrong.
  std::string dataFirst = good.substr(0, 12) + good.substr(36) + good.substr(12, 24);
  struct Case {
    const char* what;
    std::string bytes;
    const char* field;
  };
  // Strings with zero bytes are given an explicit length, since a plain literal would end at its
  // first zero.
  const Case cases[] = {
      {"empty file", "", "RIFF header"},
      {"not RIFF", patched(0, "RIFX"), "RIFF header"},
      {"not WAVE", patched(8, "AVI "), "form type"},
      {"fmt too small", patched(16, std::string("\x0c\0\0\0", 4)), "fmt chunk"},
      {"compressed", patched(20, std::string("\x55\0", 2)), "format tag"},
      {"no channels", patched(22, zero16), "channels"},
      {"no sample rate", patched(24, std::string(4, '\0')), "sample rate"},
      {"no block align", patched(32, zero16), "block align"},
      {"data before fmt", dataFirst, "before the fmt"},
      {"truncated data", good.substr(0, good.size() - 10), "past the end"},
      {"header only", good.substr(0, 12), "fmt chunk: missing"},
      {"no data chunk", good.substr(0, 36), "data chunk: missing"},
  };
  for (const auto& c : cases) {
    const auto r = ParseWav(c.bytes);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find("clip.wav"), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.field), std::string::npos) << c.what << ": " << r.error;
  }
}

// Minimal Ogg pages: enough structure for the header reader, no real audio.
std::string OggPage(uint32_t serial, uint64_t granule, const std::string& packet) {
  // Version and flags are zero here, and the granule position is the running sample count at the
  // end of the page.
  std::string p = "OggS";
  p.push_back('\0');
  p.push_back('\0');
  PutLe(p, granule, 8);
  PutLe(p, serial, 4);
  PutLe(p, 0, 4);  // sequence
  PutLe(p, 0, 4);  // crc, not checked by the reader
  p.push_back(char(1));
  // One segment with a one-byte length, so a packet must stay below 255 bytes: in Ogg a length of
  // 255 means the packet goes on in the next segment.
  p.push_back(char(packet.size()));
  return p + packet;
}

std::string VorbisId(int channels, uint32_t rate) {
  // Packet type 1 and the codec name open a Vorbis identification header; the version, channel
  // count and rate follow at fixed offsets.
  std::string id = "\x01vorbis";
  PutLe(id, 0, 4);
  id.push_back(char(channels));
  PutLe(id, rate, 4);
  // The three bitrate fields, left at zero. Twelve bytes in one call work because PutLe writes
  // zeros past the eighth.
  PutLe(id, 0, 12);
  id += "\x0b\x01";
  return id;
}

engine::SoundFileInfoResult ParseOgg(const std::string& bytes) {
  std::istringstream in(bytes);
  return engine::ParseOggInfo(in, "track.ogg");
}

TEST(OggInfo, LengthComesFromTheLastPageOfTheStream) {
  // Only the granule of the last usable page of stream 7 counts: 3 * 44100 samples at 44100 Hz
  // give 3.0 s. The page with all bits set carries no position, since in Ogg that value means no
  // packet ends there. Stream 9 has the largest number and the last page of the file, and must
  // still be ignored.
  const std::string file = OggPage(7, 0, VorbisId(2, 44100)) + OggPage(7, 44100, "x") + OggPage(7, ~uint64_t(0), "y") +
                           OggPage(9, 999999, "other stream") + OggPage(7, 3 * 44100, "z") +
                           OggPage(9, 999999, "other stream");
  const auto r = ParseOgg(file);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.info.channels, 2);
  EXPECT_EQ(r.info.sampleRate, 44100);
  EXPECT_NEAR(r.info.duration, 3.0, 1e-9);
}

TEST(OggInfo, RejectsWhatItCannotTime) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* field;
  };
  // The length is the granule position divided by the rate, so a zero rate has to be refused
  // before that step.
  const Case cases[] = {
      {"no capture pattern", std::string(64, 'x'), "first page"},
      {"opus stream", OggPage(1, 0, "OpusHead" + std::string(20, '\0')), "not a Vorbis"},
      {"zero rate", OggPage(1, 0, VorbisId(1, 0)), "sample rate"},
  };
  for (const auto& c : cases) {
    const auto r = ParseOgg(c.bytes);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find("track.ogg"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.field), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(SoundFileInfo, PicksTheParserFromTheContentAndReportsMissingFiles) {
  audio_test::TempDir dir;
  // WAV bytes under an .ogg name: the reader must go by the content, not by the extension.
  const auto wav = engine::ReadSoundFileInfo(dir.Write("a.ogg", MakeWav({0.75, 8000, 1, 16})));
  ASSERT_TRUE(wav.ok) << wav.error;
  EXPECT_NEAR(wav.info.duration, 0.75, 1e-6);

  const auto missing = engine::ReadSoundFileInfo(dir.Path() + "/nope.wav");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("nope.wav"), std::string::npos);
}

}  // namespace
