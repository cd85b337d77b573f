/*
 * Builds the triangle lists of images, text and raw images and checks them without drawing them.
 * Area and Bounds boil a mesh down to a surface and a box, so fill and slice cases can be stated
 * as shares and rects instead of vertex by vertex. Where order matters, as with text, outlines and
 * texture coordinates, single vertices are read by index, counting six to a quad. The text cases
 * also count layouts, to tell a reused mesh from a rebuilt one.
 */
#include <cctype>
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui::testing {
namespace {

// Takes the vertices three by three as separate triangles and adds up half the absolute cross
// product of two edges. Since the sign is dropped, winding does not matter, but overlapping or
// folded pieces add to the sum instead of cancelling out.
float Area(const UiMesh& m) {
  float a = 0;
  for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    Vector2 p = m.vertices[i].position, q = m.vertices[i + 1].position, r = m.vertices[i + 2].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}
// An empty mesh leaves the start values in place and gives a box of negative size, so callers need
// at least one vertex.
Rect Bounds(const UiMesh& m) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const UiVertex& v : m.vertices) {
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// One gauge setting and the shape it must give. The table below fills the fields by position, so
// their order matters; expectBounds is ignored when expectShare is 0.
struct FillCase {
  const char* what;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  float expectShare;  // of the rect's area
  Rect expectBounds;  // in the 200 x 200 rect at (-100, -100)
};

class FilledImages : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImages, CoverTheirShareOfTheRect) {
  const FillCase& k = GetParam();
  GameObject* go = World::Get().CreateGameObject("Gauge");
  auto* im = go->AddComponent<Image>();
  im->type = ImageType::Filled;
  im->fillMethod = k.method;
  im->fillOrigin = k.origin;
  im->fillClockwise = k.clockwise;
  im->set_fillAmount(k.amount);
  UiMesh mesh;
  const Rect rect{-100, -100, 200, 200};
  BuildImageMesh(*im, rect, {}, mesh);
  // The share alone could be right in the wrong place, so the bounds are compared too. An empty
  // fill stops here, as it has no box to compare.
  EXPECT_NEAR(Area(mesh) / (200 * 200), k.expectShare, 1e-4f);
  if (k.expectShare > 0) {
    Rect b = Bounds(mesh);
    ExpectRect(b, k.expectBounds.x, k.expectBounds.y, k.expectBounds.width, k.expectBounds.height);
  }
}

// Origin 0 of a radial fill starts at the middle of the bottom edge and, clockwise, sweeps towards
// the left. An eighth is the triangle (0, 0), (0, -100), (-100, -100): 5000 of 40000 units, or
// 0.125. On a square, the share of the angle equals the share of the area only at multiples of an
// eighth, so a new radial case at another amount needs its area worked out separately.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImages,
    ::testing::Values(
        FillCase{"left quarter", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {-100, -100, 50, 200}},
        FillCase{"from the right", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {50, -100, 50, 200}},
        FillCase{"bottom 60", FillMethod::Vertical, 0, true, 0.6f, 0.6f, {-100, -100, 200, 120}},
        FillCase{"from the top", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {-100, 0, 200, 100}},
        FillCase{"clamped above 1", FillMethod::Horizontal, 0, true, 7.0f, 1.0f, {-100, -100, 200, 200}},
        FillCase{"empty", FillMethod::Horizontal, 0, true, 0.0f, 0.0f, {}},
        FillCase{"radial eighth", FillMethod::Radial360, 0, true, 0.125f, 0.125f, {-100, -100, 100, 100}},
        FillCase{"radial quarter clockwise", FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-100, -100, 100, 100}},
        FillCase{
            "radial quarter counter-clockwise", FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0, -100, 100, 100}},
        FillCase{"radial half from the top", FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0, -100, 100, 200}},
        FillCase{"radial seven eighths", FillMethod::Radial360, 0, true, 0.875f, 0.875f, {-100, -100, 200, 200}},
        FillCase{"radial full", FillMethod::Radial360, 0, true, 1.0f, 1.0f, {-100, -100, 200, 200}}),
    [](const auto& p) {
      std::string s = p.param.what;
      // GoogleTest does not take spaces or hyphens in parameter names, so "from the right" becomes
      // "from_the_right". Two cases must not end up with the same name.
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST_F(UiTest, SlicedImagesKeepTheirCorners) {
  GameObject* go = World::Get().CreateGameObject("Frame");
  auto* im = go->AddComponent<Image>();
  im->type = ImageType::Sliced;
  im->border = {20, 10, 30, 40};
  UiMesh mesh;
  BuildImageMesh(*im, {0, 0, 300, 100}, {64, 64}, mesh);
  // Three by three pieces of two triangles each.
  ASSERT_EQ(mesh.vertices.size(), 9u * 6);
  EXPECT_NEAR(Area(mesh), 300 * 100, 1e-2f);
  // The bottom-left piece is the left and bottom borders, with their part of the picture.
  Rect corner = Bounds(UiMesh{{mesh.vertices.begin(), mesh.vertices.begin() + 6}});
  ExpectRect(corner, 0, 0, 20, 10);
  // Vertex 2 is the piece's inner corner. The border is measured in texels of the 64 x 64 picture,
  // and v grows downwards, so 10 texels up from the bottom is 1 - 10/64 = 0.84375.
  EXPECT_NEAR(mesh.vertices[2].uv.x, 20 / 64.0f, 1e-6f);
  EXPECT_NEAR(mesh.vertices[2].uv.y, 1 - 10 / 64.0f, 1e-6f);

  im->fillCenter = false;
  // The same mesh goes in again and must be replaced, not added to: 48 vertices, not 54 + 48.
  BuildImageMesh(*im, {0, 0, 300, 100}, {64, 64}, mesh);
  EXPECT_EQ(mesh.vertices.size(), 8u * 6);

  // Smaller than its borders: they shrink together and nothing turns inside out.
  im->fillCenter = true;
  BuildImageMesh(*im, {0, 0, 25, 25}, {64, 64}, mesh);
  // Opposite borders add up to more than 25 on both axes. Pieces that folded over each other would
  // push the summed area above 625, because Area counts them as positive.
  EXPECT_NEAR(Area(mesh), 25 * 25, 1e-2f);
  ExpectRect(Bounds(mesh), 0, 0, 25, 25);
}

TEST_F(UiTest, TextMeshHasAQuadPerInkedGlyphAndOutlinesComeFirst) {
  Canvas* c = MakeCanvas();
  RectTransform* rt = MakeRect(c, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 200});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->text = "<color=#FF0000>赤</color> 白";  // the space has no ink
  text->fontSize = 64;
  UiMesh mesh;
  text->PopulateMesh(mesh);
  // Two glyphs of six vertices. The tags give no quads of their own; the colour they set arrives
  // in the vertices of the first glyph.
  ASSERT_EQ(mesh.vertices.size(), 2u * 6);
  EXPECT_EQ(mesh.vertices[0].color, Color::red());
  EXPECT_EQ(mesh.vertices[6].color, Color::white());
  ASSERT_NE(text->textureSource().font, nullptr);
  // Glyph quads lie inside the rect, upper left first.
  Rect b = Bounds(mesh);
  // Mesh positions are measured from the rect's centre, so 800 x 200 reaches from -400 to 400 and
  // up to 100. The small slack is for rounding.
  EXPECT_GE(b.x, -400);
  EXPECT_LE(b.y + b.height, 100.01f);

  auto* outline = rt->gameObject()->AddComponent<Outline>();
  outline->effectColor = Color{0, 0, 0, 0.5f};
  outline->effectDistance = {3, -3};
  // ModifyMesh changes the mesh it is given, so it works on a copy and the plain text stays at
  // hand for comparison.
  UiMesh rimmed = mesh;
  outline->ModifyMesh(rimmed);
  // Four shifted copies of the 12 text vertices and then the text itself, 60 in all; the text
  // therefore starts at index 48.
  ASSERT_EQ(rimmed.vertices.size(), mesh.vertices.size() * 5);
  EXPECT_EQ(rimmed.vertices[0].position, mesh.vertices[0].position + Vector2(3, -3));
  EXPECT_EQ(rimmed.vertices[0].color, (Color{0, 0, 0, 0.5f}));
  // The text itself is drawn last, over its rim.
  EXPECT_EQ(rimmed.vertices[4 * 12].position, mesh.vertices[0].position);
  EXPECT_EQ(rimmed.vertices[4 * 12].color, Color::red());
}

// A label that stays as it is costs no layout; each thing the mesh depends on
// brings a fresh one, and the mesh is the one a fresh label would give.
TEST_F(UiTest, TextIsLaidOutAgainOnlyWhenWhatItShowsChanges) {
  Canvas* c = MakeCanvas();
  RectTransform* rt = MakeRect(c, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->text = "HP 120";
  // The changes pile up on one label and run in table order. "The same text again" sets what the
  // row before it has just set, so moving it elsewhere would change its meaning.
  struct Change {
    const char* what;
    void (*apply)(Text&, RectTransform&);
    bool relayout;
  };
  const Change changes[] = {
      {"nothing", [](Text&, RectTransform&) {}, false},
      {"the text", [](Text& t, RectTransform&) { t.text = "HP 95"; }, true},
      {"the same text again", [](Text& t, RectTransform&) { t.text = "HP 95"; }, false},
      {"the colour", [](Text& t, RectTransform&) { t.color = Color::red(); }, true},
      {"the size", [](Text& t, RectTransform&) { t.fontSize = 48; }, true},
      {"the alignment", [](Text& t, RectTransform&) { t.alignment = TextAnchor::MiddleCenter; }, true},
      {"the rect", [](Text&, RectTransform& r) { r.sizeDelta = {300, 200}; }, true},
  };
  UiMesh mesh;
  // The first layout happens here, outside the count, so that "nothing" can expect none.
  text->PopulateMesh(mesh);
  for (const Change& ch : changes) {
    ch.apply(*text, *rt);
    const int before = text->layoutCount();
    text->PopulateMesh(mesh);
    EXPECT_EQ(text->layoutCount() - before, ch.relayout ? 1 : 0) << ch.what;
    // The same label made afresh draws the same triangles.
    auto* fresh = MakeRect(c, "Fresh", {0.5f, 0.5f}, {0.5f, 0.5f}, rt->sizeDelta)->gameObject()->AddComponent<Text>();
    // These fields and the rect size are all that the table changes. A row that alters something
    // else needs it copied here as well, or the two meshes will differ.
    fresh->text = text->text;
    fresh->color = text->color;
    fresh->fontSize = text->fontSize;
    fresh->alignment = text->alignment;
    UiMesh expected;
    fresh->PopulateMesh(expected);
    // Stops the test on a different count, since the loop indexes both meshes by the length of the
    // first.
    ASSERT_EQ(mesh.vertices.size(), expected.vertices.size()) << ch.what;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      EXPECT_EQ(mesh.vertices[i].position, expected.vertices[i].position) << ch.what;
      EXPECT_EQ(mesh.vertices[i].color, expected.vertices[i].color) << ch.what;
    }
  }
}

TEST_F(UiTest, RawImageShowsThePartOfTheTextureItIsTold) {
  Canvas* c = MakeCanvas();
  RectTransform* rt = MakeRect(c, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
  auto* raw = rt->gameObject()->AddComponent<RawImage>();
  raw->uvRect = {0.25f, 0.5f, 0.5f, 0.5f};  // the lower middle of the picture
  UiMesh mesh;
  raw->PopulateMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 6u);
  // First vertex: the bottom-left corner of the quad, at the bottom of the part (v grows downwards).
  EXPECT_EQ(mesh.vertices[0].position, Vector2(-50, -50));
  // The part covers v from 0.5 to 1, so the bottom edge of the quad takes 1 and the top edge 0.5;
  // u runs from 0.25 to 0.75.
  EXPECT_EQ(mesh.vertices[0].uv, Vector2(0.25f, 1.0f));
  EXPECT_EQ(mesh.vertices[2].uv, Vector2(0.75f, 0.5f));
}

}  // namespace
}  // namespace engine::ui::testing
