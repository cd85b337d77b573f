// The screenshot encoder: what it writes reads back as the same picture
// (rows that differ from the one above in every direction, so the row filter
// wraps both ways), and a file that cannot be made is an error naming it.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Image.h"
#include "engine/render/PngWrite.h"

namespace engine {
namespace {

TEST(PngWrite, ReadsBackAsTheSamePicture) {
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {7, 5}, {64, 3}};
  const std::string path = (std::filesystem::temp_directory_path() / "pomra_pngwrite_roundtrip.png").string();
  for (const auto& size : sizes) {
    Image img;
    img.width = size.width;
    img.height = size.height;
    img.pixels.resize(static_cast<size_t>(size.width) * size.height * 4);
    for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<uint8_t>(i * 37 + (i / 4) * 101);
    std::string error;
    ASSERT_TRUE(WritePngFast(path, img, &error)) << error;
    Image back = LoadPng(path, &error);
    ASSERT_EQ(back.width, size.width) << error;
    ASSERT_EQ(back.height, size.height);
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x)
        for (int c = 0; c < 3; ++c)
          ASSERT_EQ(back.at(x, y)[c], img.at(x, y)[c]) << size.width << "x" << size.height << " at " << x << "," << y;
  }
  std::filesystem::remove(path);
}

TEST(PngWrite, FailuresNameTheFile) {
  Image img;
  img.width = img.height = 2;
  img.pixels.assign(16, 200);
  std::string error;
  EXPECT_FALSE(WritePngFast("/nonexistent-folder/shot.png", img, &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
  Image broken;
  broken.width = 3;
  broken.height = 3;
  EXPECT_FALSE(WritePngFast("broken.png", broken, &error));
  EXPECT_NE(error.find("broken.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
