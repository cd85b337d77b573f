// UI pieces. Panels and buttons are white or lightly shaded so the UI can
// tint them, with borders kept inside a 24-32 px margin for 9-slicing.

#include <cmath>

#include "tools/texgen/Catalogue.h"

namespace texgen {
namespace {

// Paints the border as a full rounded rectangle and lays a smaller one in the fill colour over its
// middle. The outer shape stops 1 px short of the canvas on each side. Taking `borderWidth` off
// the radius too keeps both corner arcs on the same centre: size 96, radius 24 and border 3 give
// half extents 47 and 44 with radii 24 and 21, so the rim stays 3 px wide round the corners.
Canvas Panel(int size, float radius, Color fill, Color border, float borderWidth) {
  Canvas c(size, size);
  const float h = static_cast<float>(size) / 2.0f;
  c.Fill(RoundRect({h, h}, {h - 1, h - 1}, radius), border);
  c.Fill(RoundRect({h, h}, {h - 1 - borderWidth, h - 1 - borderWidth}, radius - borderWidth), fill);
  return c;
}

// Stacks a darkened base, a gradient face and a pale gloss strip. With h = 64 the base covers y 5
// to 63 and the raised face y 2 to 60, which leaves a 3 px lip below. Pressing moves face and
// gloss down 2 px while the base stays put, so the lip shrinks to 1 px and the canvas size is
// unchanged.
Canvas Button(int w, int h, Color top, Color bottom, bool pressed) {
  Canvas c(w, h);
  const float hw = static_cast<float>(w) / 2.0f, hh = static_cast<float>(h) / 2.0f;
  const float r = hh - 2;
  const float lift = pressed ? 2.0f : 0.0f;
  c.Fill(RoundRect({hw, hh + 2}, {hw - 2, hh - 3}, r), Color::Lerp(bottom, Color::black(), 0.3f));
  c.Fill(RoundRect({hw, hh - 1 + lift}, {hw - 2, hh - 3}, r),
         VerticalGradient(2, top, static_cast<float>(h) - 4, bottom));
  c.Fill(RoundRect({hw, hh * 0.6f + lift}, {hw - 10, hh * 0.28f}, hh * 0.28f), Color(1, 1, 1, 0.35f));
  return c;
}

// Corners start at 30 degrees and step by 60, so one points straight up and one straight down. The
// fill is the same outline scaled to 0.86 about the centre, so the border grows with the size
// instead of having a fixed pixel width.
Canvas Hexagon(int size, Color fill, Color border) {
  Canvas c(size, size);
  const float h = static_cast<float>(size) / 2.0f;
  std::vector<Vector2> pts;
  for (int i = 0; i < 6; ++i) {
    const float a = (60.0f * static_cast<float>(i) + 30.0f) * engine::Mathf::Deg2Rad;
    pts.push_back({h + std::cos(a) * (h - 2), h + std::sin(a) * (h - 2)});
  }
  c.Fill(Polygon(pts), border);
  c.Fill(Polygon(Transform(pts, {h, h}, 0, 0.86f)), fill);
  return c;
}

// Corners start at 0 degrees, which puts one at the far left and one at the far right and makes
// the top and bottom edges level. `inset` is taken off the centre-to-corner distance, so the edges
// themselves move in by only about 0.866 of it.
std::vector<Vector2> FlatHexagonPoints(int width, int height, float inset) {
  const float r = static_cast<float>(width) / 2.0f;
  const Vector2 centre{r, static_cast<float>(height) / 2.0f};
  std::vector<Vector2> pts;
  for (int i = 0; i < 6; ++i) {
    const float a = 60.0f * static_cast<float>(i) * engine::Mathf::Deg2Rad;
    pts.push_back({centre.x + std::cos(a) * (r - inset), centre.y + std::sin(a) * (r - inset)});
  }
  return pts;
}

// A flat-topped regular hexagon is sqrt(3)/2 times as high as it is wide: 96 gives 83.14, rounded
// to 83. The filled cell and the frame both size their canvas here, so equal widths line up when
// one is drawn over the other.
int FlatHexagonHeight(int width) { return static_cast<int>(std::lround(static_cast<float>(width) * 0.8660254f)); }

Canvas FlatHexagon(int width, Color fill, Color border) {
  const int height = FlatHexagonHeight(width);
  Canvas c(width, height);
  const std::vector<Vector2> pts = FlatHexagonPoints(width, height, 2);
  c.Fill(Polygon(pts), border);
  c.Fill(Polygon(Transform(pts, {width / 2.0f, height / 2.0f}, 0, 0.86f)), fill);
  return c;
}

// Only the rim, so a cell's own picture shows through (selection, bought).
Canvas FlatHexagonFrame(int width, Color colour, float thickness) {
  // The outer outline uses the same inset of 2 as the filled cell, so the rim follows that cell's
  // edge. `thickness` is measured at the corners: 7 leaves a band about 6 px wide along the
  // straight edges.
  const int height = FlatHexagonHeight(width);
  Canvas c(width, height);
  const Sdf outer = Polygon(FlatHexagonPoints(width, height, 2));
  const Sdf inner = Polygon(FlatHexagonPoints(width, height, 2 + thickness));
  c.Fill(Subtract(outer, inner), colour);
  return c;
}

// Calls `draw` once, before returning, with the canvas and its side length as a float. Several
// callers mix fractions of that length with fixed pixel positions, so changing such a picture's
// size means revising its constants as well.
Canvas Icon(int size, const std::function<void(Canvas&, float)>& draw) {
  Canvas c(size, size);
  draw(c, static_cast<float>(size));
  return c;
}

}  // namespace

std::vector<GeneratedImage> BuildUiTextures() {
  std::vector<GeneratedImage> out;
  // Takes the canvas by value and moves it into the list, so a named canvas passed with std::move
  // must not be used afterwards. The path decides more than the file name: main packs whatever
  // starts with "Textures/UI/" into the atlas, and leaves the Effects and Title pictures out.
  auto add = [&](std::string path, Canvas c) { out.push_back({std::move(path), std::move(c)}); };
  const Color white = Color::white();

  add("Textures/UI/panel.png", Panel(96, 24, white, Hex(0xD8D0E8), 3));
  add("Textures/UI/panel_dark.png", Panel(96, 24, Hex(0x2A2238, 0.85f), Hex(0xFFFFFF, 0.5f), 2));
  add("Textures/UI/dialog.png", Panel(128, 32, Hex(0xFFF8FC), Hex(0xFF8DB9), 6));
  add("Textures/UI/frame.png", Panel(96, 24, Color::clear(), white, 4));
  add("Textures/UI/button.png", Button(128, 64, white, Hex(0xDCDCE8), false));
  add("Textures/UI/button_pressed.png", Button(128, 64, Hex(0xDCDCE8), Hex(0xC8C8D8), true));
  add("Textures/UI/button_pink.png", Button(128, 64, Hex(0xFFB0CC), Hex(0xFF6F9F), false));
  add("Textures/UI/button_blue.png", Button(128, 64, Hex(0x9AC8FF), Hex(0x4C7FE0), false));
  add("Textures/UI/button_green.png", Button(128, 64, Hex(0xA8F0A0), Hex(0x4FB84A), false));
  add("Textures/UI/button_gray.png", Button(128, 64, Hex(0xD0D0D8), Hex(0x8A8A98), false));
  {
    // The rectangle is centred at y 36 with half height 34, so it runs from 2 to 70 on a canvas 48
    // high. The lower corners fall outside, which leaves a tab with a rounded top and a straight
    // cut at the bottom.
    Canvas tab(96, 48);
    tab.Fill(RoundRect({48, 36}, {46, 34}, 16), Hex(0xE8E0F0));
    add("Textures/UI/tab.png", std::move(tab));
    Canvas sel(96, 48);
    sel.Fill(RoundRect({48, 36}, {46, 34}, 16), white);
    sel.Fill(RoundRect({48, 6}, {30, 3}, 3), Hex(0xFF8DB9));
    add("Textures/UI/tab_selected.png", std::move(sel));
  }
  {
    // Both gauge canvases are 64 by 16 so they can be laid exactly over each other. The fill is
    // inset 2 px further than the background (3 to 13 against 1 to 15 vertically), which keeps a
    // dark rim visible round a full gauge.
    Canvas bg(64, 16);
    bg.Fill(RoundRect({32, 8}, {31, 7}, 7), Hex(0x2A2238, 0.8f));
    add("Textures/UI/gauge_bg.png", std::move(bg));
    Canvas fill(64, 16);
    fill.Fill(RoundRect({32, 8}, {29, 5}, 5), VerticalGradient(3, white, 13, Hex(0xD8D8E0)));
    add("Textures/UI/gauge_fill.png", std::move(fill));
  }
  add("Textures/UI/hex.png", Hexagon(96, white, Hex(0xD8D0E8)));
  add("Textures/UI/hex_locked.png", Hexagon(96, Hex(0x8A8498), Hex(0x5A5468)));
  // The talent board's cells: flat-topped, as wide as they are tall over 0.866.
  add("Textures/UI/hex_flat.png", FlatHexagon(96, white, Hex(0xD8D0E8)));
  add("Textures/UI/hex_flat_frame.png", FlatHexagonFrame(96, white, 7));
  add("Textures/UI/circle.png", Icon(64, [](Canvas& c, float s) {
        c.Fill(Circle({s / 2, s / 2}, s / 2 - 1), Color::white());
      }));
  add("Textures/UI/ring.png", Icon(64, [](Canvas& c, float s) {
        c.Fill(Ring({s / 2, s / 2}, s / 2 - 4, 5), Color::white());
      }));
  add("Textures/UI/white.png", Canvas(4, 4, white));

  add("Textures/UI/joystick_base.png", Icon(256, [](Canvas& c, float s) {
        const Vector2 m{s / 2, s / 2};
        c.Fill(Circle(m, s / 2 - 2), Color(1, 1, 1, 0.18f));
        c.Fill(Ring(m, s / 2 - 6, 6), Color(1, 1, 1, 0.7f));
        for (int i = 0; i < 4; ++i) {
          // One upward arrow, its tip 106 px above the centre, is turned about the centre in
          // quarter turns to give all four directions.
          const float a = 90.0f * static_cast<float>(i);
          c.Fill(Polygon(Transform({{m.x, 22}, {m.x - 14, 40}, {m.x + 14, 40}}, m, a)), Color(1, 1, 1, 0.7f));
        }
      }));
  add("Textures/UI/joystick_knob.png", Icon(128, [](Canvas& c, float s) {
        const Vector2 m{s / 2, s / 2};
        c.Shadow(Circle({m.x, m.y + 4}, s / 2 - 10), 6, Color(0, 0, 0, 0.3f));
        c.Fill(Circle(m, s / 2 - 8), RadialGradient({m.x - 12, m.y - 14}, s / 2, Color::white(), Hex(0xE0D8F0)));
        c.Fill(Ring(m, s / 2 - 10, 4), Hex(0xFF8DB9));
      }));

  add("Textures/UI/gold.png", Icon(64, [](Canvas& c, float s) {
        c.Fill(Circle({s / 2, s / 2}, s / 2 - 2), Hex(0xB8860B));
        // The lighter disc is 3 px smaller in radius and sits 1 px higher, so the dark rim is 2 px
        // at the top and 4 px at the bottom.
        c.Fill(Circle({s / 2, s / 2 - 1}, s / 2 - 5), Hex(0xFFC83A));
        c.Fill(Polygon(StarPoints({s / 2, s / 2}, 5, s * 0.26f, s * 0.11f)), Hex(0xFFF0A0));
      }));
  add("Textures/UI/heart.png", Icon(64, [](Canvas& c, float s) {
        // The outline goes first so that the fill, drawn from the same points, covers whatever
        // part of the stroke lies inside the shape. The star and the logo keep this order too.
        c.Outline(Polygon(HeartPoints({s / 2, s / 2}, s * 0.85f)), 3, Hex(0x7A1F3A));
        c.Fill(Polygon(HeartPoints({s / 2, s / 2}, s * 0.85f)), Hex(0xFF4A6A));
      }));
  add("Textures/UI/star.png", Icon(64, [](Canvas& c, float s) {
        c.Outline(Polygon(StarPoints({s / 2, s / 2 + 2}, 5, s * 0.45f, s * 0.2f)), 3, Hex(0x8A5A00));
        c.Fill(Polygon(StarPoints({s / 2, s / 2 + 2}, 5, s * 0.45f, s * 0.2f)), Hex(0xFFD23F));
      }));
  add("Textures/UI/lock.png", Icon(64, [](Canvas& c, float s) {
        // The ring must come before the body, which starts at about y 25.6 and hides the ring's
        // lower half, leaving only the shackle's arch.
        c.Fill(Ring({s / 2, s * 0.38f}, s * 0.18f, 6), Hex(0x5A5468));
        c.Fill(RoundRect({s / 2, s * 0.62f}, {s * 0.28f, s * 0.22f}, 6), Hex(0x8A8498));
        c.Fill(Circle({s / 2, s * 0.6f}, 5), Hex(0x3A3448));
      }));

  add("Textures/Effects/shadow.png", Icon(64, [](Canvas& c, float s) {
        c.Shadow(Circle({s / 2, s / 2}, s * 0.3f), s * 0.18f, Color(0, 0, 0, 0.55f));
      }));
  add("Textures/Effects/glow.png", Icon(64, [](Canvas& c, float s) {
        // The gradient reaches zero alpha at the circle's own radius, so the glow ends without a
        // visible rim.
        c.Fill(Circle({s / 2, s / 2}, s / 2), RadialGradient({s / 2, s / 2}, s / 2, Color::white(), Color(1, 1, 1, 0)));
      }));
  add("Textures/Effects/sparkle.png", Icon(64, [](Canvas& c, float s) {
        c.Shadow(Polygon(StarPoints({s / 2, s / 2}, 4, s * 0.48f, s * 0.08f)), 3, Color::white());
      }));

  // Title: a ribbon banner under a big star and two small ones; the name is set in text over it.
  add("Textures/Title/logo.png", Icon(256, [](Canvas& c, float s) {
        const float m = s / 2;
        const auto ribbon = Polygon({{14, 118}, {242, 118}, {226, 146}, {242, 174}, {14, 174}, {30, 146}});
        // These are the ribbon's points moved by 4 px right and 6 px down; change both lists
        // together.
        c.Shadow(Polygon({{18, 124}, {246, 124}, {230, 152}, {246, 180}, {18, 180}, {34, 152}}), 6,
                 Color(0, 0, 0, 0.3f));
        c.Outline(ribbon, 4, Hex(0x7A1F4A));
        c.Fill(ribbon, VerticalGradient(118, Hex(0xFF9ABF), 174, Hex(0xFF5A8F)));
        c.Fill(RoundRect({m, 124}, {100, 3}, 2), Color(1, 1, 1, 0.6f));
        const auto star = Polygon(StarPoints({m, 70}, 5, 58, 26));
        c.Outline(star, 5, Hex(0x8A5A00));
        // The gradient starts at y 12, the star's top tip (70 - 58). The star follows the ribbon
        // so that it lies on top where they meet.
        c.Fill(star, VerticalGradient(12, Hex(0xFFF08A), 120, Hex(0xFFB83A)));
        for (float x : {44.0f, 212.0f}) {
          const auto small = Polygon(StarPoints({x, 84}, 5, 20, 9, x < m ? -15.0f : 15.0f));
          c.Outline(small, 3, Hex(0x2A4A8A));
          c.Fill(small, Hex(0x9AD8FF));
        }
        c.Fill(Circle({m - 16, 60}, 7), Color(1, 1, 1, 0.7f));
      }));
  return out;
}

}  // namespace texgen
