// The run's screens as the executable draws them: the skill draw and the
// result dialog must show their panels and content, not an empty frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/render/Image.h"

namespace pomra {
namespace {

namespace fs = std::filesystem;

struct Picture {
  engine::Image image;
  // Distinct colours (coarsely binned) and the share of near-white pixels
  // in the middle third, where the dialogs' panels sit.
  size_t Colours() const {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 16)
      seen.insert((image.pixels[i] >> 4) << 8 | (image.pixels[i + 1] >> 4) << 4 | image.pixels[i + 2] >> 4);
    return seen.size();
  }
  float PanelShare() const {
    int white = 0, all = 0;
    for (int y = image.height / 3; y < 2 * image.height / 3; y += 4)
      for (int x = image.width / 4; x < 3 * image.width / 4; x += 4, ++all)
        if (image.ColorAt(x, y).r > 0.95f && image.ColorAt(x, y).g > 0.93f && image.ColorAt(x, y).b > 0.95f) ++white;
    return all ? static_cast<float>(white) / static_cast<float>(all) : 0.0f;
  }
};

TEST(ScreensPicture, TheSkillDrawAndTheResultDrawTheirPanelsAndContent) {
  const char* build = std::getenv("POMRA_BUILD");
  ASSERT_NE(build, nullptr);
  const fs::path dir = fs::temp_directory_path() / ("pomra_screens_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Two seconds per screen: the HUD, then the skill draw, the pause, the result.
  const std::string cmd = std::string("\"") + build + "/app/pomra\" --scene UIPreview --screenshot \"" +
                          (dir / "shots").string() + "\" --screenshot-every 30 --frames 211 --data-dir \"" +
                          (dir / "data").string() + "\" > \"" + (dir / "log.txt").string() + "\" 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto load = [&](int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", frame);
    return Picture{engine::LoadPng((dir / "shots" / name).string())};
  };
  const Picture hud = load(30), draw = load(90), result = load(210);
  ASSERT_FALSE(hud.image.empty());
  ASSERT_FALSE(draw.image.empty());
  ASSERT_FALSE(result.image.empty());
  EXPECT_EQ(draw.image.width, 1080);
  // A blank or single-colour frame has a handful of colours; icons, text and panels have many.
  EXPECT_GT(draw.Colours(), 60u);
  EXPECT_GT(result.Colours(), 60u);
  // The panels cover the middle, which the HUD alone leaves to the floor.
  EXPECT_LT(hud.PanelShare(), 0.1f);
  EXPECT_GT(draw.PanelShare(), 0.3f);
  EXPECT_GT(result.PanelShare(), 0.3f);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pomra
