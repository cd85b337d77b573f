/*
 * Lays text out with the game's font and checks the positions, line breaks and styles that come
 * back, using no canvas or renderer. The layout tests pass a string, a rect and TextSettings to
 * LayoutText and read the glyphs, line count and size from its result, while the markup test calls
 * ParseRichText directly. Most expected numbers rest on full-width characters being as wide as the
 * font size, so a 400-unit rect at size 40 holds ten to a line.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Default();
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can use
    // font without checking it.
    ASSERT_NE(font, nullptr) << "the game font is missing: " << Font::kDefaultPath;
  }
  // The glyphs of one line as UTF-32.
  static std::u32string Line(const TextLayoutResult& r, int line) {
    std::u32string s;
    // Goes by each glyph's line number, so a line with no glyphs gives an empty string. Spaces
    // count as glyphs and appear in the result.
    for (const LaidGlyph& g : r.glyphs)
      if (g.line == line) s.push_back(static_cast<char32_t>(g.codepoint));
    return s;
  }
  Font* font = nullptr;
};

TEST_F(TextLayoutTest, JapaneseWrapsInsideTheRectWithMarkup) {
  TextSettings s;
  s.fontSize = 40;
  const Rect rect{0, 0, 400, 600};
  TextLayoutResult r =
      LayoutText(*font, "<b>勇者</b>は<color=#FF0000>森</color>へ向かった。とても長い文章がここに続きます。", rect, s);
  // 26 full-width characters of 40 units each: 10 to a line.
  EXPECT_EQ(r.glyphs.size(), 26u);
  // The 26 characters fill lines of 10, 10 and 6. The tags add no glyphs and take no width, or the
  // counts would be higher.
  EXPECT_EQ(r.lineCount, 3);
  for (const LaidGlyph& g : r.glyphs) {
    EXPECT_GT(g.advance, 0) << "U+" << std::hex << g.codepoint;
    EXPECT_LE(g.pen.x + g.advance, rect.width + 0.01f);
  }
  // Glyph indexes count visible characters only: 0 and 1 are the bold pair, 2 is plain, 3 is the
  // red one and 4 is back to the base colour.
  EXPECT_EQ(Line(r, 0).substr(0, 4), U"勇者は森");
  EXPECT_TRUE(r.glyphs[0].bold);
  EXPECT_TRUE(r.glyphs[1].bold);
  EXPECT_FALSE(r.glyphs[2].bold);
  EXPECT_EQ(r.glyphs[3].color, Color::red());
  EXPECT_EQ(r.glyphs[4].color, Color::white());
  // Lines run downwards from the top of the rect, one line height apart.
  EXPECT_FLOAT_EQ(r.glyphs[0].pen.y - r.glyphs.back().pen.y, font->LineHeight(40) * 2);
  EXPECT_LT(r.glyphs[0].pen.y, rect.height);
}

struct JapaneseBreakCase {
  const char* name;
  const char* text;
  const char32_t* firstLine;
  const char32_t* secondLine;
};

class JapaneseLineBreak : public TextLayoutTest, public ::testing::WithParamInterface<JapaneseBreakCase> {};

// Ten full-width characters to a line; the eleventh wraps.
TEST_P(JapaneseLineBreak, KeepsMarksWithTheirNeighbours) {
  TextSettings s;
  s.fontSize = 40;
  const JapaneseBreakCase& c = GetParam();
  TextLayoutResult r = LayoutText(*font, c.text, {0, 0, 400, 600}, s);
  // Must stop here if the count is wrong, since the line checks that follow assume exactly two
  // lines.
  ASSERT_EQ(r.lineCount, 2);
  EXPECT_EQ(Line(r, 0), c.firstLine);
  EXPECT_EQ(Line(r, 1), c.secondLine);
}

// When the eleventh character may not begin a line, the one before it moves down too: ten kana and
// a full stop break as 9 and 2, and a run of three closers takes its kana along, as 9 and 4. The
// Latin word moves whole because eight kana leave only 80 units. Twelve full stops offer no
// permitted break, so the width decides: 10 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, JapaneseLineBreak,
    ::testing::Values(JapaneseBreakCase{"AnywhereBetweenKana", "あいうえおかきくけこさ", U"あいうえおかきくけこ", U"さ"},
                      JapaneseBreakCase{"NotBeforeAFullStop", "あいうえおかきくけこ。", U"あいうえおかきくけ", U"こ。"},
                      JapaneseBreakCase{"NotBeforeAComma", "あいうえおかきくけこ、さ", U"あいうえおかきくけ", U"こ、さ"},
                      JapaneseBreakCase{"NotBeforeTheLongVowel", "あいうえおかきくけコー", U"あいうえおかきくけ", U"コー"},
                      JapaneseBreakCase{"NotBeforeASmallKana", "あいうえおかきくけしょ", U"あいうえおかきくけ", U"しょ"},
                      JapaneseBreakCase{"NotAfterAnOpeningBracket", "あいうえおかきくけ「こ」", U"あいうえおかきくけ",
                                        U"「こ」"},
                      JapaneseBreakCase{"NotInsideARunOfClosers", "あいうえおかきくけこ）」。", U"あいうえおかきくけ",
                                        U"こ）」。"},
                      JapaneseBreakCase{"BeforeALatinWordAfterJapanese", "あいうえおかきくhello", U"あいうえおかきく",
                                        U"hello"},
                      // A line too narrow for one unbreakable run still breaks, losing nothing.
                      JapaneseBreakCase{"WhereItMustWhenNothingMay", "。。。。。。。。。。。。",
                                        U"。。。。。。。。。。", U"。。"}),
    [](const ::testing::TestParamInfo<JapaneseBreakCase>& p) { return std::string(p.param.name); });

TEST_F(TextLayoutTest, BoldGlyphsAreWider) {
  const GlyphInfo& regular = font->Glyph(U'森', 40, false);
  // The numbers are copied out before the bold glyph is fetched, so the comparison does not rely
  // on the first reference staying valid across the second call.
  float regularAdvance = regular.advance;
  int regularWidth = regular.width;
  const GlyphInfo& bold = font->Glyph(U'森', 40, true);
  EXPECT_GT(bold.advance, regularAdvance);
  EXPECT_GT(bold.width, regularWidth);
}

TEST_F(TextLayoutTest, LatinWrapsBetweenWords) {
  TextSettings s;
  s.fontSize = 40;
  // Measured in a rect wide enough not to wrap. At one and a half times this width a second word
  // never fits, so three words give three lines.
  TextLayoutResult one = LayoutText(*font, "hello", {0, 0, 1000, 100}, s);
  // Room for one word and a bit per line.
  TextLayoutResult r = LayoutText(*font, "hello hello hello", {0, 0, one.width * 1.5f, 500}, s);
  ASSERT_EQ(r.lineCount, 3);
  EXPECT_EQ(Line(r, 0), U"hello ");
  EXPECT_EQ(Line(r, 1), U"hello ");
  EXPECT_EQ(Line(r, 2), U"hello");
  EXPECT_NEAR(r.width, one.width, 0.01f);  // trailing spaces do not count
}

TEST_F(TextLayoutTest, NewlinesBreakAndWrapOffKeepsLongLines) {
  TextSettings s;
  s.fontSize = 30;
  // With wrapping off only the newlines break: the ten characters of the first line run to about
  // 300 units in a 50-unit rect, and the empty third line still counts.
  s.wrap = false;
  TextLayoutResult r = LayoutText(*font, "一二三四五六七八九十\n二行目\n\n四", {0, 0, 50, 500}, s);
  EXPECT_EQ(r.lineCount, 4);
  EXPECT_GT(r.width, 50);
}

struct AlignCase {
  TextAnchor anchor;
  float xShare, yShare;  // where the block sits: 0 left / bottom, 1 right / top
};
class Alignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, PlacesTheBlockInTheRect) {
  TextSettings s;
  s.fontSize = 40;
  s.alignment = GetParam().anchor;
  // The rect starts at a negative corner so that a layout which ignored rect.x or rect.y would
  // fail. Three characters at size 40 are 120 wide, so the left edge is at -300 when left aligned,
  // -60 when centred and 180 when right aligned.
  const Rect rect{-300, -200, 600, 400};
  TextLayoutResult r = LayoutText(*font, "あいう", rect, s);
  float left = r.glyphs.front().pen.x;
  EXPECT_NEAR(left, rect.x + (rect.width - r.width) * GetParam().xShare, 0.01f);
  // pen.y is the baseline, so the ascender is added to reach the top of the block. A yShare of 0
  // puts that top one block height above the rect's bottom, and 1 puts it at the rect's top.
  float top = r.glyphs.front().pen.y + font->Ascender(40);
  EXPECT_NEAR(top, rect.y + r.height + (rect.height - r.height) * GetParam().yShare, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, Alignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 1},
                                           AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAnchor::LowerRight, 1, 0}));

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
  TextSettings s;
  s.fontSize = 32;
  s.lineSpacing = 2;
  TextLayoutResult r = LayoutText(*font, "上\n下", {0, 0, 500, 500}, s);
  ASSERT_EQ(r.glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(r.glyphs[0].pen.y - r.glyphs[1].pen.y, font->LineHeight(32) * 2);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TextSettings s;
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 60;
  const Rect rect{0, 0, 300, 100};
  TextLayoutResult r = LayoutText(*font, "ステージをクリアしました！おめでとうございます。", rect, s);
  // At size 60 only five of the 24 characters fit across 300 units, so the size has to come down.
  // It must end below the maximum, or the next size up would not be proven too large.
  EXPECT_LT(r.fontSize, 60);
  EXPECT_LE(r.height, rect.height);
  s.bestFit = false;
  // Lays out the same text one size larger with best fit off. It has to overflow the height, which
  // shows that the chosen size was the largest and not just one that fits.
  s.fontSize = r.fontSize + 1;
  EXPECT_GT(LayoutText(*font, "ステージをクリアしました！おめでとうございます。", rect, s).height, rect.height);
}

TEST_F(TextLayoutTest, MarkupEdgeCases) {
  auto text = [](const std::vector<StyledChar>& v) {
    std::u32string s;
    for (auto& c : v) s.push_back(static_cast<char32_t>(c.codepoint));
    return s;
  };
  // Unknown or malformed tags stay as text; closing tags never go below the base style.
  EXPECT_EQ(text(ParseRichText("<i>a</b></color>", true, Color::white(), false)), U"<i>a");
  // ZZ is not hexadecimal, so the whole tag stays as text.
  EXPECT_EQ(text(ParseRichText("<color=#ZZ0000>x", true, Color::white(), false)), U"<color=#ZZ0000>x");
  // With markup turned off, even a valid tag is kept as text.
  EXPECT_EQ(text(ParseRichText("<b>x", false, Color::white(), false)), U"<b>x");
  auto c = ParseRichText("<color=#00FF0080>g</color>w", true, Color{1, 1, 1, 0.5f}, false);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_NEAR(c[0].color.g, 1.0f, 1e-6f);
  // The tag's alpha multiplies the base alpha instead of replacing it: 0x80 is 128, so 0.5 * 128 /
  // 255 is about 0.251. The character after the closing tag is back at 0.5.
  EXPECT_NEAR(c[0].color.a, 0.5f * 128 / 255.0f, 1e-6f);
  EXPECT_EQ(c[1].color.a, 0.5f);
  // Broken UTF-8 becomes replacement characters, not a crash.
  EXPECT_EQ(text(ParseRichText("a\xE3\x81", true, Color::white(), false)), U"a\uFFFD\uFFFD");
}

// A failed load is reported by a null result together with a message, and the message must contain
// the path that was asked for.
TEST(FontLoad, MissingFileNamesIt) {
  std::string error;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace engine::ui
