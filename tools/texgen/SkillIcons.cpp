// Skill icons: a rounded tile in the skill's family colour with a white,
// dark-outlined glyph, so icons read at 64 px in the draw dialog.

#include <cmath>
#include <cstdio>

#include "tools/texgen/Catalogue.h"

namespace texgen {
namespace {

// The pixel literals in Describe and SkillIcon are laid out for this size and this centre, so
// neither can change without redrawing them.
constexpr int kSize = 128;
const Vector2 kC{64, 64};

// Layers are painted in list order, so a later one covers an earlier one. A layer written as a
// bare shape in Describe takes the white default.
struct Layer {
  Sdf shape;
  Color colour = Color::white();
};
using Glyph = std::vector<Layer>;

const Color kWhite = Color::white();
const Color kRed = Hex(0xFF4A6A);
const Color kGold = Hex(0xFFD23F);

constexpr uint32_t kFire = 0xFF6A3A, kIce = 0x4AB8F0, kThunder = 0xF2B83A, kAir = 0x4FB87E;
constexpr uint32_t kHeal = 0xFF6F91, kAttack = 0xFF9A3C, kShot = 0x5C8DF0, kGuard = 0x9A7AE8, kExp = 0x5AC18E;

// The head is 2.2 widths long and 3 widths across, and the shaft stops where the head begins. For
// {64, 108} to {64, 22} with width 16, the base lies at y = 22 + 35.2 = 57.2 and the head spans x
// 40 to 88. The two ends must differ, because the direction comes from their difference.
Sdf ArrowShape(Vector2 from, Vector2 to, float width) {
  const Vector2 d = (to - from).normalized();
  const Vector2 n{-d.y, d.x};
  const Vector2 base = to - d * (width * 2.2f);
  return Union(
      {Segment(from, base, width * 0.5f), Polygon({to, base + n * (width * 1.5f), base - n * (width * 1.5f)})});
}

Sdf Heart(Vector2 c, float size) { return Polygon(HeartPoints(c, size)); }

// Blade, guard and grip are laid out upright around `c` and share edges at 0.1 and 0.2 of `s`,
// then each is turned about the same pivot, so they stay joined at any angle. Upright, the tip is
// 0.64 s above `c` and the grip ends 0.45 s below it, so `s` is a scale and not the length.
Sdf Sword(Vector2 c, float s, float deg) {
  auto t = [&](std::vector<Vector2> pts) { return Polygon(Transform(std::move(pts), c, deg)); };
  return Union({t({{c.x - 0.09f * s, c.y + 0.1f * s},
                   {c.x - 0.09f * s, c.y - 0.5f * s},
                   {c.x, c.y - 0.64f * s},
                   {c.x + 0.09f * s, c.y - 0.5f * s},
                   {c.x + 0.09f * s, c.y + 0.1f * s}}),
                t({{c.x - 0.3f * s, c.y + 0.1f * s},
                   {c.x + 0.3f * s, c.y + 0.1f * s},
                   {c.x + 0.3f * s, c.y + 0.2f * s},
                   {c.x - 0.3f * s, c.y + 0.2f * s}}),
                t({{c.x - 0.06f * s, c.y + 0.2f * s},
                   {c.x + 0.06f * s, c.y + 0.2f * s},
                   {c.x + 0.06f * s, c.y + 0.45f * s},
                   {c.x - 0.06f * s, c.y + 0.45f * s}})});
}

// The shield is 1.4 s tall, not s. At s = 88 around the tile's centre it runs from y = 2.4 to
// 125.6, well past the face (12 to 116), and relies on FitScale to bring it in.
Sdf ShieldShape(Vector2 c, float s) {
  return Polygon({{c.x - 0.5f * s, c.y - 0.55f * s},
                  {c.x, c.y - 0.7f * s},
                  {c.x + 0.5f * s, c.y - 0.55f * s},
                  {c.x + 0.45f * s, c.y + 0.1f * s},
                  {c.x, c.y + 0.7f * s},
                  {c.x - 0.45f * s, c.y + 0.1f * s}});
}

// The points go once round the zigzag, so their order matters. The two inner corners lie at 0.08 s
// below and 0.1 s above `c`, which makes the upper and lower strokes overlap in a solid waist.
Sdf Bolt(Vector2 c, float s) {
  return Polygon({{c.x + 0.12f * s, c.y - 0.7f * s},
                  {c.x - 0.38f * s, c.y + 0.08f * s},
                  {c.x - 0.02f * s, c.y + 0.08f * s},
                  {c.x - 0.14f * s, c.y + 0.7f * s},
                  {c.x + 0.38f * s, c.y - 0.1f * s},
                  {c.x + 0.02f * s, c.y - 0.1f * s}});
}

Sdf Flame(Vector2 c, float s) {
  // Round base with three licking tips, the middle one tallest.
  const std::vector<Vector2> tips = {{-0.34f, 0.2f},   {-0.33f, -0.08f}, {-0.2f, -0.38f},
                                     {-0.12f, -0.12f}, {0.02f, -0.68f},  {0.14f, -0.2f},
                                     {0.26f, -0.42f},  {0.34f, -0.02f},  {0.34f, 0.2f}};
  std::vector<Vector2> pts;
  for (Vector2 t : tips) pts.push_back(c + t * s);
  // The polygon's first and last points are the ends of the circle's horizontal diameter, so its
  // closing edge is hidden inside the circle and the base stays round.
  return Union({Circle(c + Vector2(0, 0.2f * s), 0.34f * s), Polygon(pts)});
}

Sdf Snowflake(Vector2 c, float s) {
  std::vector<Sdf> arms;
  for (int i = 0; i < 6; ++i) {
    const float a = 60.0f * static_cast<float>(i) * engine::Mathf::Deg2Rad;
    const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    arms.push_back(Segment(c, c + d * (0.62f * s), 0.06f * s));
    const Vector2 m = c + d * (0.38f * s);
    // The two barbs leave the arm at 45 degrees, since d and n are perpendicular unit vectors.
    // They end 0.38 + 0.16 = 0.54 s along the arm, short of its tip at 0.62 s.
    arms.push_back(Segment(m, m + (d + n) * (0.16f * s), 0.045f * s));
    arms.push_back(Segment(m, m + (d - n) * (0.16f * s), 0.045f * s));
  }
  return Union(arms);
}

// Wind: three strokes, each ending in a curl.
Sdf Wind(Vector2 c, float s) {
  std::vector<Sdf> parts;
  const float rows[3][3] = {{-0.32f, -0.5f, 0.2f}, {0.0f, -0.58f, 0.36f}, {0.32f, -0.44f, 0.1f}};  // y, x0, x1
  for (const auto& r : rows) {
    const float y = c.y + r[0] * s, x0 = c.x + r[1] * s, x1 = c.x + r[2] * s;
    const float rad = 0.13f * s, w = 0.07f * s;
    parts.push_back(Segment({x0, y}, {x1, y}, w * 0.5f));
    // The ring's centre is one radius above the end of the stroke, so the stroke runs into the
    // ring's lowest point without a kink.
    const Vector2 curl{x1, y - rad};
    // The rectangle starts at x1 and is tall enough for the whole ring, so the intersection keeps
    // just the half to the right of the stroke's end.
    parts.push_back(Intersect(Ring(curl, rad, w), RoundRect({x1 + rad + w, curl.y}, {rad + w, rad + w}, 0)));
  }
  return Union(parts);
}

Sdf Drone(Vector2 c, float s) {
  return Union(
      {RoundRect(c, {0.3f * s, 0.2f * s}, 0.18f * s),
       Polygon(
           {{c.x - 0.25f * s, c.y - 0.05f * s}, {c.x - 0.7f * s, c.y - 0.3f * s}, {c.x - 0.6f * s, c.y + 0.1f * s}}),
       Polygon(
           {{c.x + 0.25f * s, c.y - 0.05f * s}, {c.x + 0.7f * s, c.y - 0.3f * s}, {c.x + 0.6f * s, c.y + 0.1f * s}})});
}

Sdf Plus(Vector2 c, float s) {
  return Union({RoundRect(c, {s * 0.5f, s * 0.16f}, s * 0.08f), RoundRect(c, {s * 0.16f, s * 0.5f}, s * 0.08f)});
}

Sdf Burst(Vector2 c, float outer, float inner) { return Polygon(StarPoints(c, 8, outer, inner, 11)); }

// `e` must be 0 to 3, in the same order as the cases of ElementGlyph. Describe gets it by
// subtracting the first skill of a group of four: skill 29 gives 29 - 27 = 2, which is kThunder
// here and the bolt there.
Color ElementColour(int e) {
  const uint32_t c[] = {kFire, kIce, kThunder, kAir};
  return Hex(c[e]);
}

Sdf ElementGlyph(int e, Vector2 c, float s) {
  switch (e) {
    case 0:
      return Flame(c, s);
    case 1:
      return Snowflake(c, s);
    case 2:
      return Bolt(c, s);
    default:
      // The curls rise 0.26 s above their strokes, which puts the middle of the drawing above its
      // centre point; moving it 8 px down makes up for most of that.
      return Wind(c + Vector2(-6, 8), s * 0.85f);
  }
}

// A tile of 0xFFFFFF is a marker and not a colour: SkillIcon then derives the tile from the first
// layer, so such an icon must list a layer in its element's colour first.
struct Icon {
  uint32_t tile;
  Glyph glyph;
};

// Glyphs may be drawn larger than the face, since the callers shrink them to fit. A number without
// a case falls through to the gem, so a new skill needs a case here as well as an entry in
// SkillIconIds.
Icon Describe(int skill) {
  const Vector2 c = kC;
  switch (skill) {
    case 0:
      return {kHeal, {{Heart(c, 80), kRed}, {Plus({86, 86}, 30)}}};
    case 1:
      return {kAttack, {{Sword({54, 70}, 76, -35)}, {ArrowShape({92, 100}, {92, 30}, 14), kGold}}};
    case 2:
      return {kAttack, {{Sword({58, 68}, 76, -35)}, {ArrowShape({94, 96}, {94, 58}, 10), kGold}}};
    case 3:
      // Each chevron is a band 12 px high, and the second is the first moved 26 px down, which
      // leaves a gap between them.
      return {kAttack,
              {{Sword({50, 68}, 70, -35)},
               {Union({Polygon({{78, 60}, {96, 42}, {114, 60}, {114, 72}, {96, 54}, {78, 72}}),
                       Polygon({{78, 86}, {96, 68}, {114, 86}, {114, 98}, {96, 80}, {78, 98}})}),
                kGold}}};
    case 4:
      return {kAttack, {{Burst(c, 52, 22), kGold}, {Circle(c, 12)}}};
    case 5:
      return {kAttack, {{Burst(c, 34, 15), kGold}, {Circle(c, 8)}}};
    case 6:
      return {kHeal, {{ShieldShape(c, 88)}, {Heart({64, 62}, 54), kRed}}};
    case 7:
      return {kHeal, {{Heart({56, 68}, 72), kRed}, {ArrowShape({96, 100}, {96, 34}, 12), kGold}}};
    case 8:
      return {kShot,
              {{Union({Circle({34, 48}, 12), Circle({64, 40}, 12), Circle({94, 48}, 12)})},
               {Union({Segment({34, 62}, {34, 96}, 4), Segment({64, 54}, {64, 96}, 4), Segment({94, 62}, {94, 96}, 4)}),
                kGold}}};
    case 9:
      return {kShot, {{ArrowShape({64, 108}, {64, 22}, 16)}, {Plus({98, 96}, 26), kGold}}};
    case 10:
      return {
          kShot,
          {{Union({ArrowShape({56, 64}, {12, 64}, 14), ArrowShape({72, 64}, {116, 64}, 14)})}, {Circle(c, 12), kGold}}};
    case 11:
      return {kShot,
              {{Union({ArrowShape({58, 74}, {20, 28}, 13), ArrowShape({70, 74}, {108, 28}, 13)})},
               {Circle({64, 86}, 12), kGold}}};
    case 12:
      return {kShot, {{ArrowShape({64, 52}, {64, 114}, 14)}, {Circle({64, 36}, 14), kGold}}};
    case 13:
    case 14:
    case 15:
    case 16: {
      const int e = skill - 13;
      Glyph g = {{ElementGlyph(e, c, 96), ElementColour(e)}};
      // Fire alone gets a second, smaller flame. It is pushed last to lie on top of the large one,
      // and the 14 px drop keeps it within the large one's round base.
      if (e == 0) g.push_back({Flame(c + Vector2(0, 14), 50), kGold});
      return {0xFFFFFF, g};
    }
    case 19:
      return {kShot,
              {{Union({Circle({24, 92}, 14), Circle({104, 92}, 14)}), Hex(0x8A5AD0)},
               {Union({Segment({24, 70}, {64, 30}, 5), Segment({64, 30}, {104, 70}, 5)}), kGold},
               {Circle({64, 30}, 12)}}};
    case 20:
      return {kShot,
              {{RoundRect({108, 64}, {8, 50}, 4), Hex(0x8A8A9A)},
               {Union({Segment({20, 100}, {96, 64}, 5), Segment({96, 64}, {20, 28}, 5)}), kGold},
               {Circle({24, 28}, 12)}}};
    case 21:
      return {kAttack,
              {{Union({Ring(c, 36, 8), Segment({64, 10}, {64, 36}, 4), Segment({64, 92}, {64, 118}, 4),
                       Segment({10, 64}, {36, 64}, 4), Segment({92, 64}, {118, 64}, 4)})},
               {Circle(c, 10), kRed}}};
    case 22:
      return {kHeal, {{Heart(c, 84), kRed}, {Bolt({66, 64}, 56), kGold}}};
    case 23:
      return {kAttack, {{Ring({64, 64}, 26, 10), Hex(0x8A5AD0)}, {ArrowShape({12, 96}, {116, 32}, 12)}}};
    case 24:
      return {kGuard, {{ShieldShape(c, 96)}, {Polygon(StarPoints({64, 62}, 5, 24, 10)), kGold}}};
    case 25:
      return {kGuard,
              {{RoundRect({64, 100}, {50, 6}, 3), Hex(0x8AD8FF)},
               {Union({Segment({20, 24}, {64, 88}, 6), ArrowShape({64, 88}, {108, 24}, 12)})}}};
    case 26:
      return {kGuard, {{Ring(c, 48, 6), kGold}, {Polygon(StarPoints(c, 5, 40, 17))}}};
    case 27:
    case 28:
    case 29:
    case 30: {
      // The two small discs sit on the ring: 40 * 0.8 = 32 and 40 * 0.6 = 24 are the sides of a
      // right triangle with hypotenuse 40. Their centres are (96, 40) and (32, 88), opposite each
      // other.
      const Color col = ElementColour(skill - 27);
      return {
          0xFFFFFF,
          {{Ring(c, 40, 6), col},
           {Circle(c, 12), Hex(0xFF8DB9)},
           {Union({Circle({64 + 40 * 0.8f, 64 - 40 * 0.6f}, 14), Circle({64 - 40 * 0.8f, 64 + 40 * 0.6f}, 14)}), col}}};
    }
    case 32:
    case 33:
    case 34:
    case 35: {
      const Color col = ElementColour(skill - 32);
      return {
          0xFFFFFF,
          {{Segment({64, 74}, {64, 118}, 6), col}, {Drone({64, 52}, 80), Hex(0xD8E0F0)}, {Circle({64, 52}, 9), col}}};
    }
    case 38:
      return {kGuard,
              {{Circle({58, 66}, 40)},
               {Union({Segment({58, 66}, {58, 40}, 5), Segment({58, 66}, {78, 74}, 5)}), Hex(0x3A2A5A)},
               {Circle({100, 30}, 12), kRed}}};
    case 40:
      return {kHeal,
              {{Union({Polygon({{44, 52}, {8, 30}, {14, 66}, {40, 74}}),
                       Polygon({{84, 52}, {120, 30}, {114, 66}, {88, 74}})})},
               {Heart(c, 70), kRed}}};
    // The white is translucent, so the dark colour that Outline lays under the whole shape shows
    // through and tints the body.
    case 41:
      return {kGuard,
              {{Union({Circle({64, 52}, 32), RoundRect({64, 80}, {32, 24}, 4),
                       Polygon({{32, 100}, {44, 116}, {56, 100}, {64, 116}, {72, 100}, {84, 116}, {96, 100}})}),
                Color(1, 1, 1, 0.55f)}}};
    case 43:
      return {kHeal, {{Sword({52, 68}, 76, -35)}, {Heart({92, 88}, 40), kRed}}};
    // The eyes are holes in the shape and not painted discs, so the outline also grows into them
    // from their edges.
    case 44:
      return {kHeal,
              {{Subtract(Union({Circle({56, 54}, 34), RoundRect({56, 90}, {20, 12}, 4)}),
                         Union({Circle({44, 54}, 9), Circle({68, 54}, 9)}))},
               {Heart({96, 92}, 40), kRed}}};
    case 45:
      return {kGuard, {{ShieldShape({56, 66}, 88)}, {ArrowShape({100, 104}, {100, 30}, 12), kGold}}};
    case 46:
      return {kGuard, {{ShieldShape(c, 96)}, {Plus({64, 60}, 40), kGold}}};
    case 47:
      return {kGuard,
              {{Polygon({{30, 100}, {60, 30}, {104, 20}, {88, 60}, {50, 96}})},
               {Union({Segment({14, 60}, {34, 60}, 4), Segment({10, 76}, {28, 76}, 4), Segment({18, 44}, {38, 44}, 4)}),
                kGold}}};
    default:  // -1: the experience gem
      return {kExp,
              {{Polygon({{64, 14}, {104, 50}, {64, 114}, {24, 50}}), Hex(0xB8FF8A)},
               {Polygon({{64, 14}, {80, 50}, {64, 114}, {48, 50}})}}};
  }
}

// The tile's face, inside its light rim: a glyph and its outline keep to it,
// or the art runs over the rim and past the frame a menu puts the icon in.
constexpr float kFaceHalf = 52, kFaceRadius = 17, kOutline = 5;

// These are the same half size and radius as the hole cut for the rim in SkillIcon, which spells
// them out as literals; change both together. The face covers 12 to 116 on each axis.
Sdf Face() { return RoundRect(kC, {kFaceHalf, kFaceHalf}, kFaceRadius); }

// The point is mapped back to the unscaled drawing, and the distance found there is multiplied by
// k to be in tile pixels again. With k = 0.5, (96, 64) looks up (128, 64), and a distance of 10
// there becomes 5. Without the factor a shrunk shape would change faster than the point moves,
// which breaks block skipping in Fill and the margin in FitsFace. The shape is captured by value
// because the result outlives the argument.
Sdf ScaledAboutCentre(const Sdf& shape, float k) {
  return [shape, k](Vector2 p) { return k * shape(kC + (p - kC) / k); };
}

// Sampled every other pixel: every point lies within 1.5 px of a sample and
// distances change no faster than the point moves, so a 1.5 px margin on
// both tests stands for every pixel in between.
bool FitsFace(const Sdf& glyph) {
  const Sdf face = Face();
  constexpr float kMargin = 1.5f;
  for (int y = 0; y < kSize; y += 2)
    for (int x = 0; x < kSize; x += 2) {
      // Samples fall on 1, 3, ... 127, the middle of each 2 px block, so the farthest corner of a
      // block is about 1.41 px away.
      const Vector2 p{static_cast<float>(x) + 1.0f, static_cast<float>(y) + 1.0f};
      // A sample fails when the outline could reach it (glyph distance under 5 + 1.5 = 6.5) and it
      // is not at least 1.5 px inside the face. Both margins err towards refusing, so a glyph that
      // barely fits may still be shrunk a little.
      if (glyph(p) < kOutline + kMargin && face(p) > -kMargin) return false;
    }
  return true;
}

// The largest shrink about the tile's centre (never a growth) that keeps the
// glyph with its outline on the face; most glyphs fit as drawn.
float FitScale(const Sdf& glyph) {
  if (FitsFace(glyph)) return 1;
  // `hi` has just failed and `lo` is the floor, taken without a test. Ten halvings narrow the gap
  // from 0.7 to under 0.001. The first try is 0.65; if that fits, the next is 0.825.
  float lo = 0.3f, hi = 1;
  for (int i = 0; i < 10; ++i) {
    const float mid = 0.5f * (lo + hi);
    (FitsFace(ScaledAboutCentre(glyph, mid)) ? lo : hi) = mid;
  }
  // `lo` is the largest scale that passed, while `hi` is one that failed, so `hi` must not be
  // returned.
  return lo;
}

}  // namespace

Sdf SkillIconFace() { return Face(); }

float SkillIconOutline() { return kOutline; }

// Does the same union and fit as SkillIcon, so the shape matches the painted one; a change to the
// fitting in one place is needed in the other.
Sdf SkillIconGlyph(int skill) {
  std::vector<Sdf> all;
  // The loop runs over a direct member of the temporary Icon, so the language keeps that Icon
  // alive until the loop ends.
  for (const Layer& l : Describe(skill).glyph) all.push_back(l.shape);
  const Sdf glyph = Union(all);
  const float k = FitScale(glyph);
  return k < 1 ? ScaledAboutCentre(glyph, k) : glyph;
}

const std::vector<int>& SkillIconIds() {
  // Each id except -1 has its own case in Describe. The list is built on the first call and lives
  // until the program ends, so the returned reference stays valid.
  static const std::vector<int> ids = {-1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                       13, 14, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                       29, 30, 32, 33, 34, 35, 38, 40, 41, 43, 44, 45, 46, 47};
  return ids;
}

std::string SkillIconPath(int skill) { return "SkillIcon/skill_icon_" + std::to_string(skill) + ".png"; }

Canvas SkillIcon(int skill) {
  Canvas c(kSize, kSize);
  const Icon icon = Describe(skill);
  // Element skills sit on a tile of their element's colour.
  Color tile = Hex(icon.tile);
  // The element's colour is taken 35% of the way to a dark blue, because a glyph in the plain
  // colour would vanish on a tile of the same colour. This must come before `dark`, which is
  // derived from the final tile.
  if (icon.tile == 0xFFFFFF) tile = Color::Lerp(icon.glyph.front().colour, Hex(0x2A2A3A), 0.35f);
  const Color dark = Color::Lerp(tile, Hex(0x1A1020), 0.6f);
  // Centred 3 px lower than the tile, so the shadow shows mainly along the bottom edge.
  c.Shadow(RoundRect({64, 67}, {58, 58}, 22), 4, Color(0, 0, 0, 0.35f));
  // The gradient runs from 6 to 122, the tile's top and bottom edges (64 - 58 and 64 + 58).
  c.Fill(RoundRect(kC, {58, 58}, 22), VerticalGradient(6, Color::Lerp(tile, Color::white(), 0.3f), 122, tile));
  c.Fill(Subtract(RoundRect(kC, {58, 58}, 22), RoundRect(kC, {52, 52}, 17)), Color(1, 1, 1, 0.45f));
  std::vector<Sdf> all;
  for (const Layer& l : icon.glyph) all.push_back(l.shape);
  // One scale is measured on all layers together and applied to each, so they keep their places
  // relative to one another. Fitting them one by one would pull them apart.
  const float k = FitScale(Union(all));
  auto fitted = [k](const Sdf& shape) { return k < 1 ? ScaledAboutCentre(shape, k) : shape; };
  // Drawn once around the union and before the layers, so the dark edge follows the outer
  // silhouette and does not cut between layers. Its width is not scaled, which is what FitsFace
  // assumes.
  c.Outline(fitted(Union(all)), kOutline, dark);
  for (const Layer& l : icon.glyph) c.Fill(fitted(l.shape), l.colour);
  return c;
}

std::vector<GeneratedImage> BuildSkillIcons() {
  std::vector<GeneratedImage> out;
  for (int id : SkillIconIds()) out.push_back({SkillIconPath(id), SkillIcon(id)});
  return out;
}

}  // namespace texgen
