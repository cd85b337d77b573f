/*
 * Runs ParseResolution over a table of texts, where an empty return means accepted and anything
 * else is a reason quoting the text. A lone number is a width, and the height follows at 16:9, as
 * 720 gives 1280.
 */
#include <gtest/gtest.h>

#include "app/Resolution.h"

namespace pomra::app {
namespace {

TEST(Resolution, SizesAndWidthsAreReadAndNonsenseIsRefused) {
  const struct {
    const char* text;
    int width, height;  // 0 = refused
  } cases[] = {
      {"540x960", 540, 960},  {"1080x1920", 1080, 1920}, {"540", 540, 960}, {"1080", 1080, 1920},
      {"720", 720, 1280},     {"0x960", 0, 0},           {"540x", 0, 0},    {"x960", 0, 0},
      {"-540x960", 0, 0},     {"540x960x2", 0, 0},       {"big", 0, 0},     {"99999x960", 0, 0},
      {"8192", 0, 0},  // its height would pass the limit
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    // No case asks for 7, so a width still at 7 shows that the refused text wrote nothing.
    Resolution r{7, 7};
    const std::string why = ParseResolution(c.text, r);
    if (c.width == 0) {
      EXPECT_NE(why.find(std::string("'") + c.text + "'"), std::string::npos) << c.text;
      EXPECT_EQ(r.width, 7) << "a refused size leaves the old one: " << c.text;
    } else {
      EXPECT_EQ(why, "") << c.text;
      EXPECT_EQ(r.width, c.width) << c.text;
      EXPECT_EQ(r.height, c.height) << c.text;
    }
  }
}

}  // namespace
}  // namespace pomra::app
