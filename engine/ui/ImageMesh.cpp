/*
 * Builds the triangles for images in local space, where y runs up while v runs down the picture.
 * BuildImageMesh() clears the mesh and picks the plain, sliced or filled shape; a partly filled
 * dial becomes a fan of triangles around the centre. Only slicing needs the texture's size, so
 * Image::PopulateMesh() looks it up for that case alone.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTextures.h"

namespace engine::ui {

namespace {

// A point of the rect as its texture coordinate (v = 0 at the top).
Vector2 UvAt(Rect r, Vector2 p) {
  // A rect without width or height gets 0 here, which avoids a division by zero.
  float u = r.width > 0 ? (p.x - r.x) / r.width : 0;
  float v = r.height > 0 ? 1.0f - (p.y - r.y) / r.height : 0;
  return {u, v};
}

void Sliced(const Image& im, Rect r, Vector2 tex, UiMesh& mesh) {
  float l = std::max(0.0f, im.border.x), b = std::max(0.0f, im.border.y);
  float rr = std::max(0.0f, im.border.z), t = std::max(0.0f, im.border.w);
  // Borders shrink together when the rect is smaller than they are.
  float sx = l + rr > r.width && l + rr > 0 ? r.width / (l + rr) : 1.0f;
  // Borders of 20 + 20 in a rect 30 high are scaled by 0.75 to 15 each, leaving no middle.
  float sy = b + t > r.height && b + t > 0 ? r.height / (b + t) : 1.0f;
  float xs[4] = {r.x, r.x + l * sx, r.x + r.width - rr * sx, r.x + r.width};
  float ys[4] = {r.y, r.y + b * sy, r.y + r.height - t * sy, r.y + r.height};
  // An unknown size is taken as the borders plus one pixel: borders of 10 and 10 give 21, so the
  // cuts fall at 10/21 and 11/21.
  Vector2 ts = tex.x > 0 && tex.y > 0 ? tex : Vector2{std::max(1.0f, l + rr + 1), std::max(1.0f, b + t + 1)};
  float us[4] = {0, l / ts.x, 1 - rr / ts.x, 1};
  float vs[4] = {1, 1 - b / ts.y, t / ts.y, 0};  // bottom row of the picture first
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !im.fillCenter) continue;
      Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // Pieces squeezed to nothing, or for a border of 0, add no triangles.
      if (q.width <= 0 || q.height <= 0) continue;
      mesh.AddQuad(q, {us[i], vs[j], us[i + 1], vs[j + 1]}, im.color);
    }
}

// Where a ray from the centre at `angle` (radians) leaves the rect.
Vector2 EdgePoint(Rect r, float angle) {
  Vector2 c = r.center();
  float dx = std::cos(angle), dy = std::sin(angle);
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // The huge value stands for a ray that never meets that pair of edges, so the other pair
  // decides. At angle 0 in a 100 x 50 rect, tx is 50 and the point is the middle of the right
  // edge.
  float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
  float k = std::min(tx, ty);
  return {c.x + dx * k, c.y + dy * k};
}

void Radial(const Image& im, Rect r, UiMesh& mesh, float amount) {
  const float startAngles[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
  float a0 = startAngles[std::clamp(im.fillOrigin, 0, 3)];
  // Angles grow anticlockwise, so a clockwise fill has a negative sweep. A quarter clockwise from
  // the top goes from PI/2 by -PI/2 and ends at the right.
  float sweep = amount * 2 * Mathf::PI * (im.fillClockwise ? -1.0f : 1.0f);
  // The sweep is cut at the rect's corners so each piece lies on one edge.
  std::vector<float> cuts{0.0f, sweep};
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  float ca = std::atan2(hy, hx);
  const float corners[4] = {ca, Mathf::PI - ca, Mathf::PI + ca, 2 * Mathf::PI - ca};
  for (float corner : corners)
    for (int turn = -2; turn <= 2; ++turn) {
      // The corner's angle relative to the start; whole turns are tried both ways because the
      // sweep may cross the point where angles wrap. In a square, that quarter fill is cut at
      // -PI/4 and gives two triangles.
      float rel = corner + turn * 2 * Mathf::PI - a0;
      if ((sweep > 0 && rel > 0 && rel < sweep) || (sweep < 0 && rel < 0 && rel > sweep)) cuts.push_back(rel);
    }
  // Ordered in the direction of the sweep, so neighbouring cuts bound one triangle.
  std::sort(cuts.begin(), cuts.end(), [&](float x, float y) { return sweep > 0 ? x < y : x > y; });
  Vector2 c = r.center();
  UiVertex cv{c, UvAt(r, c), im.color};
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    Vector2 p = EdgePoint(r, a0 + cuts[i]), q = EdgePoint(r, a0 + cuts[i + 1]);
    mesh.AddTriangle(cv, {p, UvAt(r, p), im.color}, {q, UvAt(r, q), im.color});
  }
}

void Filled(const Image& im, Rect r, UiMesh& mesh) {
  float f = Mathf::Clamp01(im.fillAmount);
  if (f <= 0) return;
  if (im.fillMethod == FillMethod::Radial360) {
    // A full dial needs no fan, so it is drawn as a plain quad.
    if (f >= 1)
      mesh.AddQuad(r, {0, 1, 1, 0}, im.color);
    else
      Radial(im, r, mesh, f);
    return;
  }
  Rect q = r;
  if (im.fillMethod == FillMethod::Horizontal) {
    q.width = r.width * f;
    // Origin 1 keeps the far edge in place: a quarter of a 200 wide rect is its last 50 units.
    if (im.fillOrigin == 1) q.x = r.x + r.width - q.width;
  } else {
    q.height = r.height * f;
    if (im.fillOrigin == 1) q.y = r.y + r.height - q.height;
  }
  // Coordinates come from the whole rect, so the picture is cropped, not squeezed; in that example
  // u runs from 0.75 to 1.
  Vector2 uv0 = UvAt(r, q.min()), uv1 = UvAt(r, q.max());
  mesh.AddQuad(q, {uv0.x, uv0.y, uv1.x, uv1.y}, im.color);
}

}  // namespace

void BuildImageMesh(const Image& im, Rect r, Vector2 textureSize, UiMesh& mesh) {
  mesh.Clear();
  switch (im.type) {
    case ImageType::Sliced:
      Sliced(im, r, textureSize, mesh);
      break;
    case ImageType::Filled:
      Filled(im, r, mesh);
      break;
    default:
      mesh.AddQuad(r, {0, 1, 1, 0}, im.color);
  }
}

void Image::PopulateMesh(UiMesh& mesh, Rect rect) const {
  Vector2 size;
  if (type == ImageType::Sliced && !sprite.empty()) {
    UiDrawCache& c = drawCache();
    c.Follow(sprite);
    // The size is kept with the graphic and asked for again only when `sized` is false.
    if (!c.sized) c.size = UiTextures::SizeOf(sprite);
    c.sized = true;
    size = c.size;
  }
  BuildImageMesh(*this, rect, size, mesh);
}

void RawImage::PopulateMesh(UiMesh& mesh, Rect rect) const {
  mesh.Clear();
  // uvRect's y runs down the picture; the quad's bottom edge takes the larger v.
  mesh.AddQuad(rect, {uvRect.x, uvRect.y + uvRect.w, uvRect.x + uvRect.z, uvRect.y}, color);
}

}  // namespace engine::ui
