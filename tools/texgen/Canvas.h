#pragma once
// A small anti-aliased 2D painter for generated textures. Shapes are signed
// distance functions in pixel units (negative inside); painting one blends
// its colour over the canvas with one pixel of soft edge. A shape must never
// change faster than the distance moved (true of every shape and combination
// below), which lets a fill skip empty blocks.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace texgen {

using engine::Color;
using engine::Vector2;

using Sdf = std::function<float(Vector2)>;
using Paint = std::function<Color(Vector2)>;

struct Box {
  float x0 = 0, y0 = 0, x1 = 1e9f, y1 = 1e9f;  // pixels; limits the work of a fill
};

class Canvas {
 public:
  Canvas(int width, int height, Color fill = Color::clear());
  int width() const { return width_; }
  int height() const { return height_; }
  Color At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, Color c) { pixels_[static_cast<size_t>(y) * width_ + x] = c; }

  void Fill(const Sdf& shape, const Paint& paint, Box bounds = {});
  void Fill(const Sdf& shape, Color c, Box bounds = {});
  // The shape grown by `width` pixels in `c`, under whatever is painted next: a cartoon outline.
  void Outline(const Sdf& shape, float width, Color c, Box bounds = {});
  // Soft shadow: the shape blurred by `softness` pixels.
  void Shadow(const Sdf& shape, float softness, Color c, Box bounds = {});

  // Writes a PNG; returns an empty string or the error.
  std::string SavePng(const std::string& path) const;

 private:
  void Blend(int x, int y, Color c, float coverage);
  int width_, height_;
  std::vector<Color> pixels_;
};

// Shapes.
Sdf Circle(Vector2 centre, float radius);
Sdf Ring(Vector2 centre, float radius, float thickness);
Sdf RoundRect(Vector2 centre, Vector2 halfSize, float radius, float rotationDeg = 0);
Sdf Segment(Vector2 a, Vector2 b, float halfWidth);
Sdf Polygon(std::vector<Vector2> points);
Sdf Union(std::vector<Sdf> parts);
Sdf Subtract(Sdf shape, Sdf hole);
Sdf Intersect(Sdf a, Sdf b);

// Outlines, y down, centred at `c`.
std::vector<Vector2> StarPoints(Vector2 c, int points, float outer, float inner, float rotationDeg = 0);
std::vector<Vector2> HeartPoints(Vector2 c, float size);
std::vector<Vector2> Transform(std::vector<Vector2> pts, Vector2 pivot, float rotationDeg, float scale = 1);

// Paints.
Paint VerticalGradient(float y0, Color top, float y1, Color bottom);
Paint RadialGradient(Vector2 centre, float radius, Color inner, Color outer);

inline Color Hex(uint32_t rgb, float a = 1) { return Color::FromHex(rgb, a); }

}  // namespace texgen
