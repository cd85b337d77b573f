// Textures the game loads by name: one icon per skill value, one picture per
// story image named in the story table.

#include <gtest/gtest.h>

#include <set>

#include "tests/engine/model/TempDir.h"
#include "tools/texgen/Catalogue.h"

namespace {

using model_test::TempDir;

// Checks the generated textures without writing any image file: the icon ids and their file names,
// each icon's pixels and glyph shape, and the pictures built for a story table. The pixel and
// glyph tests go through SkillIconIds(), so an id added there is covered by both at once. The
// story tests write a small JSON table to a temporary folder, read it with ReadStoryImageNames and
// pass the names on to BuildStoryImages. A bad table shows as an empty list plus a message in the
// err string.
TEST(SkillIcons, OnePerExistingSkillValueNamedByNumber) {
  // The enumeration's gaps (17, 18, 31, 36, 37, 39, 42) and None (48) have no icon; -1 is the roulette's EXP.
  const std::vector<int>& ids = texgen::SkillIconIds();
  const std::set<int> have(ids.begin(), ids.end());
  for (int gap : {17, 18, 31, 36, 37, 39, 42, 48}) EXPECT_EQ(have.count(gap), 0u) << gap;
  const std::set<int> gaps = {17, 18, 31, 36, 37, 39, 42};
  for (int v = 0; v <= 47; ++v) {
    if (!gaps.count(v)) {
      EXPECT_EQ(have.count(v), 1u) << v;
    }
  }
  EXPECT_EQ(have.count(-1), 1u);
  EXPECT_EQ(texgen::SkillIconPath(8), "SkillIcon/skill_icon_8.png");
  EXPECT_EQ(texgen::SkillIconPath(-1), "SkillIcon/skill_icon_-1.png");
}

// Samples every fourth pixel both ways and leaves out alpha; a canvas of 128 by 128 gives 32 * 32
// * 3 = 3072 bytes. Icons that differ only between the sampled points, or only in alpha, count as
// equal.
std::vector<uint8_t> Pixels(const texgen::Canvas& c) {
  std::vector<uint8_t> v;
  for (int y = 0; y < c.height(); y += 4)
    for (int x = 0; x < c.width(); x += 4) {
      const auto p = c.At(x, y);
      v.push_back(static_cast<uint8_t>(p.r * 255));
      v.push_back(static_cast<uint8_t>(p.g * 255));
      v.push_back(static_cast<uint8_t>(p.b * 255));
    }
  return v;
}

TEST(SkillIcons, TilesAreSolidInsideClearAtTheCornersAndAllDifferent) {
  std::set<std::vector<uint8_t>> seen;
  for (int id : texgen::SkillIconIds()) {
    const texgen::Canvas icon = texgen::SkillIcon(id);
    EXPECT_NEAR(icon.At(64, 64).a, 1.0f, 1e-3f) << id;
    EXPECT_LT(icon.At(0, 0).a, 0.05f) << id << ": rounded corner must stay clear";
    EXPECT_TRUE(seen.insert(Pixels(icon)).second) << "icon " << id << " repeats another";
  }
}

TEST(SkillIcons, EveryGlyphWithItsOutlineStaysOnTheTilesFace) {
  // Art past the face covers the rim and, at the bottom, leaves the frame
  // a menu puts the icon in (the shields' points did).
  const texgen::Sdf face = texgen::SkillIconFace();
  for (int id : texgen::SkillIconIds()) {
    const texgen::Sdf glyph = texgen::SkillIconGlyph(id);
    int outside = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        // Half a pixel is added so that the shapes are measured at the pixel's centre, not its
        // corner.
        const engine::Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Distances are negative inside a shape and grow outwards. A point nearer to the glyph
        // than the outline's width is drawn on, and a positive face distance puts it off the face.
        // With an outline of 3, a point 2 away from the glyph and 1 past the face would be
        // counted.
        if (glyph(p) < texgen::SkillIconOutline() && face(p) > 0) ++outside;
      }
    EXPECT_EQ(outside, 0) << "icon " << id;
  }
}

TEST(StoryImages, OnePerNameInTheTablePlusGenerics) {
  TempDir dir;
  const std::string table = dir.File("MasterStory.json");
  // The third row repeats the first row's picture, so three rows must give two names.
  model_test::WriteText(table, R"({"rows":[{"id":1,"page":1,"image":"story_0001_01","text":"a"},
                                          {"id":1,"page":2,"image":"story_0001_02","text":"b"},
                                          {"id":2,"page":1,"image":"story_0001_01","text":"c"}]})");
  std::string err;
  const std::vector<std::string> names = texgen::ReadStoryImageNames(table, err);
  ASSERT_EQ(err, "");
  EXPECT_EQ(names, (std::vector<std::string>{"story_0001_01", "story_0001_02"}));
  std::set<std::string> paths;
  for (const auto& img : texgen::BuildStoryImages(names)) paths.insert(img.path);
  EXPECT_TRUE(paths.count("Story/Images/story_0001_01.png"));
  EXPECT_TRUE(paths.count("Story/Images/story_0001_02.png"));
  // No row asks for this one: the generic pictures are built whatever names are passed in.
  EXPECT_TRUE(paths.count("Story/Images/story_generic_01.png"));
}

// The name becomes the test's name, the text is the whole file, and the field is a piece of text
// the message must contain, which for broken JSON is a phrase and not a field.
struct BadTable {
  const char* name;
  const char* text;
  const char* field;
};

class BadStoryTable : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadStoryTable, NamesTheFileAndTheField) {
  TempDir dir;
  const std::string table = dir.File("MasterStory.json");
  model_test::WriteText(table, GetParam().text);
  std::string err;
  // A bad row spoils the whole table: in image_not_text the first row is good, yet its name must
  // not be returned.
  EXPECT_TRUE(texgen::ReadStoryImageNames(table, err).empty());
  EXPECT_NE(err.find(table), std::string::npos) << err;
  EXPECT_NE(err.find(GetParam().field), std::string::npos) << err;
}

// Rows are counted from zero in messages, so the second row is rows[1]. The lambda turns each
// case's name into a test name, which may hold only letters, digits and underscores and must be
// unique in the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStoryTable,
    ::testing::Values(BadTable{"not_json", "{rows:", "not valid JSON"}, BadTable{"no_rows", R"({"table":[]})", "rows"},
                      BadTable{"image_not_text", R"({"rows":[{"image":"a"},{"image":3}]})", "rows[1].image"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(StoryImages, MissingTableNamesThePath) {
  std::string err;
  texgen::ReadStoryImageNames("/nonexistent/MasterStory.json", err);
  EXPECT_NE(err.find("/nonexistent/MasterStory.json"), std::string::npos);
}

}  // namespace
