// The frame counter behind F3: what it reads out, and that the key shows it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/FrameCounter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "tests/engine/GlFixture.h"
#include "tests/engine/render/ComponentFixture.h"

namespace engine {
namespace {

// The rate comes from the mean time: 16 and 18 average 17.0 ms, and 1000 / 17 = 58.8. With no
// frames the text is dashes, and a mean of zero reads as a rate of 0.0 where a division would give
// infinity.
TEST(FrameCounter, ReadsTheMeanOfTheLastThirtyFrames) {
  const struct {
    std::vector<double> frames;
    const char* text;
  } cases[] = {
      {{}, "-- MS"},
      {std::vector<double>(30, 100.0 / 3), "33.3 MS 30.0 FPS"},
      {{16, 18}, "17.0 MS 58.8 FPS"},
      {[] {  // a slow start has left the window after thirty quick frames
         // If all sixty frames counted, the mean would be (500 + 20) / 2 = 260 ms.
         std::vector<double> f(30, 500.0);
         f.insert(f.end(), 30, 20.0);
         return f;
       }(),
       "20.0 MS 50.0 FPS"},
      {{0}, "0.0 MS 0.0 FPS"},
  };
  for (const auto& c : cases) {
    FrameCounter counter;
    for (double ms : c.frames) counter.AddFrame(ms);
    char text[32];
    counter.Format(text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

class FrameCounterKey : public testing::OffscreenFrameTest {
 protected:
  // Only queues the event; the key takes effect in the next application frame, so a frame has to
  // run before the result is checked.
  static void PressF3() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F3;
    SDL_PushEvent(&e);
  }
  static int TrianglesOfAFrame() {
    Application::Frame();
    return RenderSystem::Get()->renderer()->Stats().triangles;
  }
};

TEST_F(FrameCounterKey, F3ShowsAndHidesTheCounter) {
  const int plain = TrianglesOfAFrame();
  PressF3();
  // The counter's drawing shows up as extra triangles over the plain frame.
  EXPECT_GT(TrianglesOfAFrame(), plain);
  EXPECT_TRUE(RenderSystem::Get()->frameCounter().visible());
  PressF3();
  EXPECT_EQ(TrianglesOfAFrame(), plain);
}

}  // namespace
}  // namespace engine
