#pragma once
// Text into positioned glyphs: rich-text markup (`<b>`, `<color=#RRGGBB>` or
// `#RRGGBBAA`, their closing tags), line breaks at '\n', wrapping at spaces
// or between two characters of Japanese (never before a closing mark, the
// long-vowel bar or a small kana, nor after an opening mark), alignment and line spacing,
// and the largest size that fits for best fit. Headless: only FreeType.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class Font;

struct TextSettings {
  int fontSize = 32;      // pixels (canvas units)
  float lineSpacing = 1;  // factor of the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;      // false: lines run past the rect
  bool richText = true;  // false: tags are shown as written
  bool bold = false;     // the whole text
  Color color = Color::white();
  bool bestFit = false;
  int minSize = 10, maxSize = 40;  // best fit: sizes tried, largest first
  bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
  uint32_t codepoint = 0;
  Vector2 pen;  // baseline origin, local space (y up)
  float advance = 0;
  Color color;
  bool bold = false;
  int line = 0;
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;  // visible glyphs and spaces, in reading order
  int lineCount = 0;
  float width = 0;   // the longest line
  float height = 0;  // all lines
  int fontSize = 0;  // the size used (best fit may lower it)
};

// A styled character before layout.
struct StyledChar {
  uint32_t codepoint = 0;
  Color color;
  bool bold = false;
};
// Decodes UTF-8 (bad bytes become U+FFFD) and the markup.
std::vector<StyledChar> ParseRichText(const std::string& text, bool richText, Color color, bool bold);

TextLayoutResult LayoutText(Font& font, const std::string& text, Rect rect, const TextSettings& settings);

// The lists one layout works in. A label that changes while it is shown (a
// score, a timer) keeps one with its result, so laying it out again reuses
// their storage instead of allocating in the frame it changes.
struct TextLayoutScratch {
  struct Line {
    size_t begin = 0, end = 0;  // into `placed`
  };
  std::vector<Color> colors;  // the open <color> tags
  std::vector<StyledChar> chars;
  std::vector<LaidGlyph> placed;
  std::vector<Line> lines;
};
// As above, into `out` (its glyphs replaced).
void ParseRichText(const std::string& text, bool richText, Color color, bool bold, std::vector<StyledChar>& out,
                   std::vector<Color>& colors);
void LayoutText(Font& font, const std::string& text, Rect rect, const TextSettings& settings,
                TextLayoutScratch& scratch, TextLayoutResult& out);

// Makes room for at least `n` items with headroom, so a label whose text grows
// by a digit or a word does not reallocate each time it does.
template <class T>
void ReserveWithHeadroom(std::vector<T>& v, size_t n) {
  constexpr size_t kLeast = 32;
  if (v.capacity() < n) v.reserve(n * 2 > kLeast ? n * 2 : kLeast);
}

}  // namespace engine::ui
