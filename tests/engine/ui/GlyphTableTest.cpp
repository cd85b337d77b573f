// The font's glyph table: every glyph filed is found again under its own
// codepoint, size and weight, also after the table outgrew its first room.

#include <gtest/gtest.h>

#include "engine/ui/GlyphTable.h"

namespace engine::ui {
namespace {

GlyphInfo Marked(uint32_t codepoint, int size, bool bold) {
  GlyphInfo g;
  g.advance = static_cast<float>(codepoint);
  g.width = size;
  g.height = bold ? 1 : 0;
  return g;
}

TEST(GlyphTable, FindsEachGlyphByCodepointSizeAndWeightPastItsFirstRoom) {
  GlyphTable table;
  // Sizes and weights of one codepoint are separate glyphs; well past the room.
  const int sizes[] = {16, 40};
  uint32_t filed = 0;
  for (uint32_t cp = 0x3041; filed < GlyphTable::kRoom * 2; ++cp)
    for (int size : sizes)
      for (bool bold : {false, true}) {
        EXPECT_EQ(table.Find(cp, size, bold), nullptr);
        table.Add(cp, size, bold, Marked(cp, size, bold));
        ++filed;
      }
  EXPECT_EQ(table.size(), filed);
  for (uint32_t cp = 0x3041, n = 0; n < filed; ++cp)
    for (int size : sizes)
      for (bool bold : {false, true}) {
        const GlyphInfo* g = table.Find(cp, size, bold);
        ASSERT_NE(g, nullptr) << cp << " " << size << " " << bold;
        EXPECT_EQ(g->advance, static_cast<float>(cp));
        EXPECT_EQ(g->width, size);
        EXPECT_EQ(g->height, bold ? 1 : 0);
        ++n;
      }
  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.Find(0x3041, 16, false), nullptr);
}

}  // namespace
}  // namespace engine::ui
