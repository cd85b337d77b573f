/*
 * Builds WAV bytes in memory and saves them in a folder named after the running test. MakeWav lays
 * out a whole file, with PutLe for its number fields, and TempDir::Write stores such bytes and
 * returns the path to load.
 */
#pragma once
// Small sound files written on the fly, so the tests need no assets.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "tests/TestTempDir.h"

namespace audio_test {

// Little-endian bytes of v; bytes past the eighth are zero.
inline void PutLe(std::string& out, uint64_t v, int bytes) {
  // Shifting a 64-bit value by 64 or more is undefined, hence the test on i. PutLe(s, 3, 4)
  // appends 03 00 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? char((v >> (8 * i)) & 0xFF) : '\0');
}

// Tests fill this by position, as in {0.5, 8000, 1, 16}, so the order of the fields matters.
struct WavFormat {
  double seconds = 0.5;
  int sampleRate = 22050;
  int channels = 1;
  int bits = 16;
};

// A silent PCM WAV with the given format.
inline std::string MakeWav(const WavFormat& format) {
  const int block = format.channels * format.bits / 8;
  // Adding 0.5 rounds to the nearest frame.
  const auto frames = static_cast<uint64_t>(format.seconds * format.sampleRate + 0.5);
  const uint64_t dataBytes = frames * static_cast<uint64_t>(block);
  std::string s = "RIFF";
  // 36 is what follows this field before the samples: 4 for WAVE, 24 for fmt, 8 for the data
  // header.
  PutLe(s, 36 + dataBytes, 4);
  s += "WAVEfmt ";
  PutLe(s, 16, 4);
  PutLe(s, 1, 2);
  PutLe(s, static_cast<uint64_t>(format.channels), 2);
  PutLe(s, static_cast<uint64_t>(format.sampleRate), 4);
  PutLe(s, static_cast<uint64_t>(format.sampleRate * block), 4);
  PutLe(s, static_cast<uint64_t>(block), 2);
  PutLe(s, static_cast<uint64_t>(format.bits), 2);
  s += "data";
  PutLe(s, dataBytes, 4);
  s.append(static_cast<size_t>(dataBytes), '\0');
  return s;
}

// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // This is null outside a running test, so a TempDir must be made inside one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("pomra_audio_") + info->test_suite_name() + "_" + info->name();
    // Parameterised test names contain slashes, which would make nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = pomra::testing::TestTempPath(name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Write(const std::string& file, const std::string& bytes) const {
    const auto p = path_ / file;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace audio_test
