// Every input a fuzzer ever broke a reader with, replayed in every build (the
// sanitizer build catches over-reads and undefined behaviour among them).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace pomra::fuzz {
namespace {

namespace fs = std::filesystem;

class ReproducersTest : public ::testing::TestWithParam<Target> {};

TEST_P(ReproducersTest, EachIsRefusedWithoutHarm) {
  PrepareOnce();
  const fs::path folder = fs::path(POMRA_REPRODUCERS) / GetParam().name;
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(file.filename().string());
    EXPECT_EQ(GetParam().entry(bytes.data(), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, ReproducersTest, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pomra::fuzz
