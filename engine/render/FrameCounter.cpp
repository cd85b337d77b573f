/*
 * Averages recent frame times and draws the result as small square sprites. AddFrame fills a ring
 * of samples, Format turns their mean into text, and Submit looks up each character of that text
 * in the glyph table.
 */
#include "engine/render/FrameCounter.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
// 3 x 5 glyphs, a row per entry, bit 2 the left column.
struct Glyph {
  char c;
  uint8_t rows[5];
};
// Covers the characters Format prints; a new one needs an entry here or it shows as a gap.
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}},
    {'M', {5, 7, 7, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'F', {7, 4, 6, 4, 4}}, {'P', {6, 5, 6, 4, 4}},
};
const Glyph* Find(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}
}  // namespace

void FrameCounter::AddFrame(double ms) {
  _times[_next] = ms;
  // Once the ring is full, the next sample overwrites the oldest.
  _next = (_next + 1) % kFrames;
  _count = std::min(_count + 1, kFrames);
}

void FrameCounter::Format(char* out, int size) const {
  if (_count == 0) {
    std::snprintf(out, static_cast<size_t>(size), "-- MS");
    return;
  }
  double sum = 0;
  // Until the ring wraps, the filled slots are exactly 0 to _count - 1.
  for (int i = 0; i < _count; ++i) sum += _times[i];
  const double mean = sum / _count;
  // The rate comes from the mean time: 33.3 ms gives 30.0. The caps below bound the text length,
  // at most 20 characters plus the terminator.
  const double fps = mean > 0 ? 1000.0 / mean : 0;
  std::snprintf(out, static_cast<size_t>(size), "%.1f MS %.1f FPS", std::min(mean, 9999.9), std::min(fps, 9999.9));
}

void FrameCounter::Submit(Renderer& r) const {
  if (!_visible) return;
  char text[32];
  Format(text, sizeof text);
  // Readable at a phone's picture and at half of it: a pixel of the font is
  // a 320th of the picture's height.
  const float px = static_cast<float>(std::max(1, r.ScreenHeight() / 320));
  int glyphs = 0;
  for (const char* c = text; *c; ++c) ++glyphs;
  const float margin = px * 2;
  SpriteDef back;
  // A character cell is 3 columns and a gap. With px 2, 16 characters need 8 + 16 * 8 = 136 by 18
  // pixels.
  back.rect = {0, 0, margin * 2 + static_cast<float>(glyphs) * 4 * px, margin * 2 + 5 * px};
  back.color = {0, 0, 0, 0.6f};
  r.SubmitSprite(back);
  SpriteDef dot;
  dot.color = {0.6f, 1.0f, 0.6f, 1};
  float x = margin;
  for (const char* c = text; *c; ++c, x += 4 * px) {
    const Glyph* g = Find(*c);
    // The loop header still advances x, so the gap is one cell wide.
    if (!g) continue;  // a space
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (g->rows[row] & (4 >> col)) {
          dot.rect = {x + static_cast<float>(col) * px, margin + static_cast<float>(row) * px, px, px};
          r.SubmitSprite(dot);
        }
  }
}

}  // namespace engine
