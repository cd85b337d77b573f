/*
 * Checks that an image survives being written as PNG and read back, that failures give an empty
 * image or false with the file named in the error, and that rows can be flipped. The test image
 * stores its column in red and its row in green, so a swapped or shifted pixel shows up as a wrong
 * value.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/Image.h"
#include "tests/TestTempDir.h"

namespace engine {
namespace {

Image Gradient(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
      // The values stay distinct up to x = 25 and y = 12; beyond that they wrap round in a byte.
      p[0] = static_cast<uint8_t>(x * 10), p[1] = static_cast<uint8_t>(y * 20), p[2] = 7, p[3] = 200;
    }
  return img;
}

std::string TempPath(const char* name) { return pomra::testing::TestTempPath(name).string(); }

TEST(Png, RoundTripKeepsPixelsAndRowOrder) {
  const Image src = Gradient(5, 3);
  const std::string path = TempPath("render_image_roundtrip.png");
  std::string error;
  ASSERT_TRUE(WritePng(path, src, true, &error)) << error;
  Image back = LoadPng(path, &error);
  ASSERT_FALSE(back.empty()) << error;
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, src.pixels);
  std::remove(path.c_str());
}

TEST(Png, RgbWriteDropsAlpha) {
  const std::string path = TempPath("render_image_rgb.png");
  ASSERT_TRUE(WritePng(path, Gradient(2, 2), false));
  Image back = LoadPng(path);
  ASSERT_FALSE(back.empty());
  // The source alpha is 200, so 255 shows that it was not stored.
  EXPECT_EQ(back.at(1, 1)[3], 255);
  EXPECT_EQ(back.at(1, 1)[0], 10);
  std::remove(path.c_str());
}

TEST(Png, ErrorsNameTheFile) {
  std::string error;
  EXPECT_TRUE(LoadPng("/nonexistent/dir/missing.png", &error).empty());
  EXPECT_NE(error.find("/nonexistent/dir/missing.png"), std::string::npos) << error;

  EXPECT_TRUE(DecodePng({1, 2, 3, 4}, "garbage.png", &error).empty());
  EXPECT_NE(error.find("garbage.png"), std::string::npos) << error;

  EXPECT_FALSE(WritePng("/nonexistent/dir/out.png", Gradient(2, 2), true, &error));
  EXPECT_NE(error.find("/nonexistent/dir/out.png"), std::string::npos) << error;

  Image broken = Gradient(2, 2);
  // Leaves 15 bytes where 2 x 2 x 4 = 16 are needed; encoding them would read past the end.
  broken.pixels.pop_back();
  EXPECT_FALSE(WritePng(TempPath("render_broken.png"), broken, true, &error));
}

TEST(Image, FlipRowsReversesRowOrder) {
  Image img = Gradient(2, 3);
  FlipRows(img);
  // The last row held 2 x 20 = 40 and is now the first; the middle row stays put.
  EXPECT_EQ(img.at(0, 0)[1], 40);
  EXPECT_EQ(img.at(0, 2)[1], 0);
  EXPECT_EQ(img.at(0, 1)[1], 20);
}

}  // namespace
}  // namespace engine
