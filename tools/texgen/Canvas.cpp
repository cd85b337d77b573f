/*
 * Draws antialiased shapes into floating-point RGBA pixels and saves them as a PNG. A shape is a
 * function that gives the signed distance from a point to its edge, negative inside, and the
 * combinators wrap such functions in new ones. Fill samples the shape at pixel centres, turns
 * distance into coverage and hands the paint's colour to Blend. Outline and Shadow just alter the
 * distance and go through Fill too. Later calls cover earlier ones, so a picture is drawn from
 * back to front.
 */
#include "tools/texgen/Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace texgen {

Canvas::Canvas(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

// Source-over blending with colours not premultiplied by alpha, hence the division by outA.
// Half-covered white on a transparent pixel gives alpha 0.5 and stays pure white, so edges get no
// dark fringe. The caller must keep x and y on the canvas, as Fill does by clamping its box.
void Canvas::Blend(int x, int y, Color c, float coverage) {
  const float a = c.a * coverage;
  if (a <= 0) return;
  Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
  const float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
  d.a = outA;
}

void Canvas::Fill(const Sdf& shape, const Paint& paint, Box b) {
  const int x0 = std::max(0, static_cast<int>(b.x0) - 1), y0 = std::max(0, static_cast<int>(b.y0) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(b.x1) + 1),
            y1 = std::min(height_ - 1, static_cast<int>(b.y1) + 1);
  // Every shape is a distance bound (it never changes faster than the distance
  // moved), so a block whose centre is farther out than its half-diagonal
  // plus the soft edge holds no covered pixel.
  constexpr int kBlock = 8;
  // For 8-pixel blocks this is about 6.16: a half-diagonal of 5.66 plus the half pixel over which
  // an edge fades.
  const float reach = kBlock * 0.7072f + 0.5f;
  for (int by = y0; by <= y1; by += kBlock)
    for (int bx = x0; bx <= x1; bx += kBlock) {
      const Vector2 centre{static_cast<float>(bx) + kBlock * 0.5f, static_cast<float>(by) + kBlock * 0.5f};
      if (shape(centre) > reach) continue;
      for (int y = by; y < std::min(by + kBlock, y1 + 1); ++y)
        for (int x = bx; x < std::min(bx + kBlock, x1 + 1); ++x) {
          const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
          // An edge running through the pixel centre gives half coverage; the pixel is full from
          // half a pixel inside and empty from half a pixel outside.
          const float cov = engine::Mathf::Clamp01(0.5f - shape(p));
          if (cov > 0) Blend(x, y, paint(p), cov);
        }
    }
}

void Canvas::Fill(const Sdf& shape, Color c, Box b) {
  Fill(
      shape, [c](Vector2) { return c; }, b);
}

// Paints the whole shape grown by width, not just a rim, so it goes down before the body that
// covers its middle. The box must have room for the extra width.
void Canvas::Outline(const Sdf& shape, float width, Color c, Box b) {
  Fill([shape, width](Vector2 p) { return shape(p) - width; }, c, b);
}

// Dividing the distance widens the edge ramp: a softness of 8 fades from 4 pixels inside to 4
// outside. Values below 1 would make the distance change too fast for the block skipping in Fill.
void Canvas::Shadow(const Sdf& shape, float softness, Color c, Box b) {
  Fill([shape, softness](Vector2 p) { return shape(p) / softness; }, [c](Vector2) { return c; }, b);
}

// Returns an empty string on success and a message otherwise.
std::string Canvas::SavePng(const std::string& path) const {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::vector<unsigned char> bytes(pixels_.size() * 4);
  auto to8 = [](float v) { return static_cast<unsigned char>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    bytes[i * 4] = to8(pixels_[i].r);
    bytes[i * 4 + 1] = to8(pixels_[i].g);
    bytes[i * 4 + 2] = to8(pixels_[i].b);
    bytes[i * 4 + 3] = to8(pixels_[i].a);
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4))
    return path + ": cannot write the file";
  return {};
}

Sdf Circle(Vector2 c, float r) {
  return [c, r](Vector2 p) { return Vector2::Distance(p, c) - r; };
}

// The thickness t is centred on the radius, half inside and half outside.
Sdf Ring(Vector2 c, float r, float t) {
  return [c, r, t](Vector2 p) { return std::fabs(Vector2::Distance(p, c) - r) - t * 0.5f; };
}

// Turns the point the opposite way instead of turning the rectangle. The half-size h includes the
// rounded corners: with h = (10, 5) and r = 2, a point 12 to the right of the centre gives qx = 4
// and a distance of 2.
Sdf RoundRect(Vector2 c, Vector2 h, float r, float rotationDeg) {
  const float a = -rotationDeg * engine::Mathf::Deg2Rad;
  const float ca = std::cos(a), sa = std::sin(a);
  return [=](Vector2 p) {
    Vector2 d = p - c;
    d = {d.x * ca - d.y * sa, d.x * sa + d.y * ca};
    const float qx = std::fabs(d.x) - h.x + r, qy = std::fabs(d.y) - h.y + r;
    const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).magnitude();
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
  };
}

Sdf Segment(Vector2 a, Vector2 b, float hw) {
  return [=](Vector2 p) {
    const Vector2 pa = p - a, ba = b - a;
    const float len2 = Vector2::Dot(ba, ba);
    // When both ends coincide, t stays 0 and the shape becomes a dot of radius hw.
    const float t = len2 > 0 ? engine::Mathf::Clamp01(Vector2::Dot(pa, ba) / len2) : 0.0f;
    return (pa - ba * t).magnitude() - hw;
  };
}

Sdf Polygon(std::vector<Vector2> pts) {
  return [pts = std::move(pts)](Vector2 p) {
    float best = 1e30f;
    bool inside = false;
    // Starting j at the last point closes the outline, so the first point need not be repeated.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vector2 a = pts[j], b = pts[i];
      const Vector2 e = b - a, w = p - a;
      const float t = engine::Mathf::Clamp01(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1e-12f));
      best = std::min(best, (w - e * t).sqrMagnitude());
      // Flips at each edge crossed to the right of the point, so the winding direction does not
      // matter. The uneven comparison counts a shared corner once and skips level edges, which
      // would divide by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
  };
}

Sdf Union(std::vector<Sdf> parts) {
  return [parts = std::move(parts)](Vector2 p) {
    // An empty list leaves this huge distance, so nothing is drawn.
    float d = 1e30f;
    for (const Sdf& s : parts) d = std::min(d, s(p));
    return d;
  };
}

Sdf Subtract(Sdf shape, Sdf hole) {
  // Negating the hole swaps its inside and outside, and the maximum keeps points that lie in the
  // shape but not in the hole.
  return [=](Vector2 p) { return std::max(shape(p), -hole(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
  return [=](Vector2 p) { return std::max(a(p), b(p)); };
}

std::vector<Vector2> StarPoints(Vector2 c, int points, float outer, float inner, float rotationDeg) {
  std::vector<Vector2> o;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate 180 / points degrees apart, 36 for a five-pointed star. The -90
    // puts the first tip at the top, since y grows downwards.
    const float a =
        (rotationDeg - 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * engine::Mathf::Deg2Rad;
    const float r = i % 2 ? inner : outer;
    o.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return o;
}

std::vector<Vector2> HeartPoints(Vector2 c, float size) {
  std::vector<Vector2> o;
  for (int i = 0; i < 40; ++i) {
    const float t = 2.0f * engine::Mathf::PI * static_cast<float>(i) / 40.0f;
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve is 32 units wide, so the heart spans 32/34 of size. Adding 2.5 centres it
    // vertically, and the subtraction flips it so that the point faces down.
    o.push_back({c.x + x * size / 34.0f, c.y - (y + 2.5f) * size / 34.0f});
  }
  return o;
}

// Scales and rotates about the pivot, which itself stays put. Positive angles turn clockwise on
// the canvas.
std::vector<Vector2> Transform(std::vector<Vector2> pts, Vector2 pivot, float rotationDeg, float scale) {
  const float a = rotationDeg * engine::Mathf::Deg2Rad, ca = std::cos(a), sa = std::sin(a);
  for (Vector2& p : pts) {
    const Vector2 d = (p - pivot) * scale;
    p = pivot + Vector2(d.x * ca - d.y * sa, d.x * sa + d.y * ca);
  }
  return pts;
}

Paint VerticalGradient(float y0, Color top, float y1, Color bottom) {
  // The lower limit on the span avoids dividing by zero when y0 and y1 are equal.
  return [=](Vector2 p) { return Color::Lerp(top, bottom, (p.y - y0) / std::max(y1 - y0, 1e-3f)); };
}

Paint RadialGradient(Vector2 c, float r, Color inner, Color outer) {
  return [=](Vector2 p) { return Color::Lerp(inner, outer, Vector2::Distance(p, c) / std::max(r, 1e-3f)); };
}

}  // namespace texgen
