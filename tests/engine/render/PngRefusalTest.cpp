// Only PNG is decoded, and only up to a size, decided from the header before
// any pixel is decoded.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/Image.h"

namespace engine {
namespace {

struct Refused {
  const char* file;  // under tests/fuzz/reproducers/Png
  const char* message;
};

class PngRefusal : public ::testing::TestWithParam<Refused> {};

// A missing file could also give an empty image, so the reason is checked as well as the path. The
// path is relative, so the test has to run from the folder that contains `tests`.
TEST_P(PngRefusal, NamesTheFileAndWhy) {
  const std::string path = std::string("tests/fuzz/reproducers/Png/") + GetParam().file;
  std::string error;
  const Image img = LoadPng(path, &error);
  EXPECT_TRUE(img.empty());
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, PngRefusal,
                         ::testing::Values(Refused{"tga-without-signature.tga", "not a PNG file"},
                                           Refused{"huge-dimensions.png", "100000 x 100000 is larger than"},
                                           Refused{"header-cut-short.png", "the PNG header is missing"}),
                         [](const ::testing::TestParamInfo<Refused>& p) {
                           // Test names may hold only letters, digits and underscores:
                           // "huge-dimensions.png" becomes "huge_dimensions".
                           std::string name;
                           for (const char* c = p.param.file; *c && *c != '.'; ++c)
                             name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

TEST(PngRefusal, TheLargestAllowedHeaderPassesTheCheck) {
  std::vector<uint8_t> header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  const uint32_t side = 4096;
  // Writes width, then height, with the highest byte first as PNG requires: 4096 becomes 00 00 10
  // 00. The signature, chunk length and chunk type fill bytes 0 to 15, so the width starts at byte
  // 16.
  for (int k = 0; k < 2; ++k)
    for (int b = 3; b >= 0; --b) header.push_back(static_cast<uint8_t>(side >> (8 * b)));
  for (uint8_t rest : {8, 6, 0, 0, 0, 0, 0, 0, 0}) header.push_back(rest);  // depth, colour, ..., checksum
  EXPECT_EQ(RefusePng(header), "");
  // Byte 17 is the second highest of the width, which turns 0x00001000 into 0x00201000, or 2101248
  // pixels.
  header[17] = 0x20;  // a width far past the limit
  EXPECT_NE(RefusePng(header), "");
}

}  // namespace
}  // namespace engine
