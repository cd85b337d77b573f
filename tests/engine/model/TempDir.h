/*
 * Gives each test a folder named after its suite and test, and small helpers to read and write
 * files in it. The writers create parent folders first, since an output stream does not create
 * them.
 */
#pragma once
// A scratch folder per test, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "tests/TestTempDir.h"

namespace model_test {

class TempDir {
 public:
  // Needs a running test, because the folder's name comes from it; outside one the info pointer is
  // null. A fixture member is fine.
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = pomra::testing::TestTempPath(std::string("pomra_model_") + info->test_suite_name() + "_" + info->name());
    // Clears what an interrupted run may have left under the same name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A file that can't be opened reads as empty, not as an error.
inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void MakeParent(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
}

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  MakeParent(path);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) {
  MakeParent(path);
  std::ofstream(path) << text;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace model_test
