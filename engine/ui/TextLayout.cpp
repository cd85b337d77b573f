/*
 * Turns a label's string into positioned glyphs: UTF-8 and markup become styled characters, these
 * are split into lines, and the lines are aligned in the rect. LayoutText parses once, then runs
 * LayoutAtSize for one size, or from the largest size down under best fit. The working lists live
 * in a scratch object the caller may keep; each pass clears them and reuses their storage. Lines
 * are index ranges into one list of placed glyphs, so a break can hand glyphs already placed to
 * the next line.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/Font.h"

namespace engine::ui {

namespace {

// Reads one code point at `i`, which must lie inside the string, and moves `i` past it. A bad lead
// byte, a sequence cut off by the end or a wrong continuation byte moves on by one byte only, so
// decoding resumes at the next one. For C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives E9.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexColor(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  uint32_t v = 0;
  for (char c : hex) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  // Eight digits carry alpha in the low byte: FF000080 is FF0000 with alpha 128 / 255, about 0.5.
  if (hex.size() == 6)
    out = Color::FromHex(v);
  else
    out = Color::FromHex(v >> 8, (v & 0xFF) / 255.0f);
  return true;
}

// Japanese, Chinese and full-width forms: a line may break before or after
// most of them.
bool BreaksAnywhere(uint32_t cp) { return cp >= 0x2E80; }

// Closing marks, the long-vowel bar and small kana belong to what precedes
// them: a line never starts with one.
bool NoBreakBefore(uint32_t cp) {
  switch (cp) {
    case 0x3001: case 0x3002:                 // 、。
    case 0x300D: case 0x300F: case 0x3011:    // 」』】
    case 0x3015: case 0x3009: case 0x300B:    // 〕〉》
    case 0xFF09: case 0xFF3D: case 0xFF5D:    // ）］｝
    case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F:  // ，．！？
    case 0x30FC: case 0x30FB: case 0x3005:    // ー・々
    case 0x2026: case 0x2025: case 0x301C:    // …‥〜
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049:  // ぁぃぅぇぉ
    case 0x3063: case 0x3083: case 0x3085: case 0x3087: case 0x308E:  // っゃゅょゎ
    case 0x3095: case 0x3096:                                         // ゕゖ
    case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9:  // ァィゥェォ
    case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE:  // ッャュョヮ
    case 0x30F5: case 0x30F6:                                         // ヵヶ
      return true;
    default:
      return cp >= 0x31F0 && cp <= 0x31FF;  // small katakana for Ainu
  }
}

// Opening marks belong to what follows them: a line never ends with one.
bool NoBreakAfter(uint32_t cp) {
  switch (cp) {
    case 0x300C: case 0x300E: case 0x3010: case 0x3014:  // 「『【〔
    case 0x3008: case 0x300A:                            // 〈《
    case 0xFF08: case 0xFF3B: case 0xFF5B:               // （［｛
      return true;
    default:
      return false;
  }
}

// One wide character on either side is enough, so a line may also break between a Latin letter and
// a kanji.
bool MayBreakBetween(uint32_t before, uint32_t after) {
  return (BreaksAnywhere(before) || BreaksAnywhere(after)) && !NoBreakBefore(after) && !NoBreakAfter(before);
}

}  // namespace

void ParseRichText(const std::string& text, bool richText, Color color, bool bold, std::vector<StyledChar>& out,
                   std::vector<Color>& colors) {
  out.clear();
  ReserveWithHeadroom(out, text.size());  // at most one character per byte
  colors.clear();
  // The label's own colour stays at the bottom of the stack, so a stray closing tag cannot empty
  // it.
  colors.push_back(color);
  // A depth, not a flag, so nested tags close one by one; closing tags never take a bold label
  // below 1.
  int boldDepth = bold ? 1 : 0;
  size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        const std::string_view tag = std::string_view(text).substr(i + 1, close - i - 1);
        bool known = true;
        Color c;
        if (tag == "b")
          ++boldDepth;
        else if (tag == "/b")
          boldDepth = std::max(bold ? 1 : 0, boldDepth - 1);
        else if (tag.substr(0, 7) == "color=#" && ParseHexColor(tag.substr(7), c))
          colors.push_back(Color{c.r, c.g, c.b, c.a * color.a});
        else if (tag == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else
          known = false;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // Unknown and unclosed tags arrive here too: their '<' is kept as an ordinary character.
    uint32_t cp = DecodeUtf8(text, i);
    out.push_back({cp, colors.back(), boldDepth > 0});
  }
}

std::vector<StyledChar> ParseRichText(const std::string& text, bool richText, Color color, bool bold) {
  std::vector<StyledChar> out;
  std::vector<Color> colors;
  ParseRichText(text, richText, color, bold, out, colors);
  return out;
}

namespace {

// The first pass assigns glyphs to lines; the second sets the pens, which need each line's width
// and the height of the block. Empty text counts as one line, and a newline at the end adds an
// empty one.
void LayoutAtSize(Font& font, TextLayoutScratch& scratch, Rect rect, const TextSettings& s, int size,
                  TextLayoutResult& res) {
  using Line = TextLayoutScratch::Line;
  const std::vector<StyledChar>& chars = scratch.chars;
  std::vector<LaidGlyph>& placed = scratch.placed;
  std::vector<Line>& lines = scratch.lines;
  placed.clear();
  ReserveWithHeadroom(placed, chars.size());
  lines.clear();
  ReserveWithHeadroom(lines, 1);
  lines.emplace_back();
  res.glyphs.clear();
  ReserveWithHeadroom(res.glyphs, chars.size());
  res.fontSize = size;
  res.lineCount = 0;
  res.width = res.height = 0;
  float x = 0;
  size_t breakAt = SIZE_MAX;  // first glyph of the line after the last break opportunity
  auto lineWidth = [&](size_t b, size_t e) {
    float w = 0;
    for (size_t k = b; k < e; ++k) w += placed[k].advance;
    // Trailing spaces do not count toward alignment.
    for (size_t k = e; k > b && placed[k - 1].codepoint == ' '; --k) w -= placed[k - 1].advance;
    return w;
  };
  // Glyphs placed from `at` on belong to the new line, so x restarts at their summed advance, not
  // at 0. The old break opportunity is not past the new line's start, so it is dropped.
  auto newLine = [&](size_t at) {
    lines.back().end = at;
    lines.push_back({at, at});
    x = 0;
    for (size_t k = at; k < placed.size(); ++k) x += placed[k].advance;
    breakAt = SIZE_MAX;
  };
  for (size_t ci = 0; ci < chars.size(); ++ci) {
    const StyledChar& ch = chars[ci];
    if (ch.codepoint == '\n') {
      newLine(placed.size());
      continue;
    }
    // Dropped, so CR LF breaks a line once.
    if (ch.codepoint == '\r') continue;
    const GlyphInfo& g = font.Glyph(ch.codepoint, size, ch.bold);
    LaidGlyph lg{ch.codepoint, {}, g.advance, ch.color, ch.bold, 0};
    bool isSpace = ch.codepoint == ' ';
    size_t lineBegin = lines.back().begin;
    // With advances of 10 and a width of 55, the e of "ab cde" would end at 60: the line breaks
    // after the space, c and d move down, and x is 20 before e is added. Spaces never wrap, and a
    // line's first glyph stays even if it is wider than the rect.
    if (s.wrap && !isSpace && x + g.advance > rect.width && placed.size() > lineBegin) {
      // The latest place on this line where Japanese may break, walking back
      // over marks that must stay with their neighbours.
      size_t at = placed.size();
      uint32_t next = ch.codepoint;
      while (at > lineBegin && !MayBreakBetween(placed[at - 1].codepoint, next)) {
        next = placed[at - 1].codepoint;
        --at;
      }
      // A break at the line's start would leave it empty, so that counts as no place found.
      // Otherwise the later of this place and the one after the last space wins, which fills the
      // line further.
      if (at <= lineBegin) at = SIZE_MAX;
      if (breakAt != SIZE_MAX && breakAt > lineBegin && (at == SIZE_MAX || breakAt > at)) at = breakAt;
      // Nowhere allowed: a line too narrow for one unbreakable run breaks where it must.
      newLine(at == SIZE_MAX ? placed.size() : at);
    }
    placed.push_back(lg);
    x += g.advance;
    if (isSpace) breakAt = placed.size();
  }
  lines.back().end = placed.size();

  float lineHeight = font.LineHeight(size) * s.lineSpacing;
  float ascender = font.Ascender(size);
  res.lineCount = static_cast<int>(lines.size());
  // Line spacing applies between lines only: three lines of height 40 with spacing 1.5 need 60 * 2
  // + 40 = 160.
  res.height = lineHeight * (res.lineCount - 1) + font.LineHeight(size);
  Vector2 align = AnchorFraction(s.alignment);
  // The block of lines sits in the rect by the vertical alignment.
  float top = rect.y + rect.height - (rect.height - res.height) * (1.0f - align.y);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& ln = lines[li];
    float w = lineWidth(ln.begin, ln.end);
    res.width = std::max(res.width, w);
    float penX = rect.x + (rect.width - w) * align.x;
    float baseline = top - ascender - lineHeight * li;
    for (size_t k = ln.begin; k < ln.end; ++k) {
      LaidGlyph g = placed[k];
      // Spaces that wrapped to the front of a line take no room.
      if (k == ln.begin && li > 0 && g.codepoint == ' ') continue;
      g.pen = {penX, baseline};
      g.line = static_cast<int>(li);
      penX += g.advance;
      res.glyphs.push_back(g);
    }
  }
}

}  // namespace

void LayoutText(Font& font, const std::string& text, Rect rect, const TextSettings& s, TextLayoutScratch& scratch,
                TextLayoutResult& out) {
  ParseRichText(text, s.richText, s.color, s.bold, scratch.chars, scratch.colors);
  if (!s.bestFit) return LayoutAtSize(font, scratch, rect, s, std::max(1, s.fontSize), out);
  // The upper bound is at least the lower one, so one size is always laid out, and if none fits
  // the smallest size's result remains in `out`. With wrapping on, only the height decides. Sizes
  // 10 to 40 can take 31 layouts.
  int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize);
  for (int size = hi; size >= lo; --size) {
    LayoutAtSize(font, scratch, rect, s, size, out);
    if (out.height <= rect.height && (s.wrap || out.width <= rect.width)) break;
  }
}

TextLayoutResult LayoutText(Font& font, const std::string& text, Rect rect, const TextSettings& s) {
  TextLayoutScratch scratch;
  TextLayoutResult out;
  LayoutText(font, text, rect, s, scratch, out);
  return out;
}

}  // namespace engine::ui
