#include "engine/render/DynamicGeometry.h"

#include <cmath>

namespace engine {

BillboardView BillboardView::FromCamera(Vector3 position, Quaternion rotation, bool orthographic) {
  BillboardView v;
  v.position = position;
  v.right = rotation * Vector3::right();
  v.up = rotation * Vector3::up();
  v.forward = rotation * Vector3::forward();
  v.orthographic = orthographic;
  return v;
}

namespace {
void Quad(std::vector<DynamicVertex>& out, const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c,
          const DynamicVertex& d) {
  // a-b along the top edge, d-c along the bottom: two triangles a b c, a c d.
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
  out.push_back(a);
  out.push_back(c);
  out.push_back(d);
}

// Half-width direction of a strip at `p` running along `dir`.
Vector3 Side(Vector3 p, Vector3 dir, const BillboardView& view) {
  Vector3 toEye = view.orthographic ? -view.forward : (view.position - p);
  Vector3 side = Vector3::Cross(dir, toEye).normalized();
  if (side.sqrMagnitude() < 0.5f) side = view.right;  // looking straight down the strip
  return side;
}
}  // namespace

void BuildTrail(std::span<const TrailPoint> points, const BillboardView& view, std::vector<DynamicVertex>& out) {
  if (points.size() < 2) return;
  // Each joint uses the direction through its neighbours, so segments meet
  // without gaps; a segment needs only its two joints' sides.
  auto sideAt = [&](size_t i) {
    const Vector3 prev = points[i == 0 ? 0 : i - 1].position;
    const Vector3 next = points[i + 1 < points.size() ? i + 1 : i].position;
    return Side(points[i].position, next - prev, view) * (points[i].width * 0.5f);
  };
  Vector3 sideP = sideAt(0);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const TrailPoint& p = points[i];
    const TrailPoint& q = points[i + 1];
    const Vector3 sideQ = sideAt(i + 1);
    Quad(out, {p.position + sideP, {p.u, 0}, p.color}, {q.position + sideQ, {q.u, 0}, q.color},
         {q.position - sideQ, {q.u, 1}, q.color}, {p.position - sideP, {p.u, 1}, p.color});
    sideP = sideQ;
  }
}

void BuildLine(const LineDef& line, const BillboardView& view, std::vector<DynamicVertex>& out) {
  const TrailPoint pts[2] = {{line.start, line.startWidth, line.startColor, 0.0f},
                             {line.end, line.endWidth, line.endColor, 1.0f}};
  BuildTrail(pts, view, out);
}

void BuildParticles(std::span<const ParticleQuad> quads, const BillboardView& view, std::vector<DynamicVertex>& out) {
  for (const ParticleQuad& q : quads) {
    const float rad = q.rotation * Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vector3 r = (view.right * c + view.up * s) * (q.size.x * 0.5f);
    const Vector3 u = (view.up * c - view.right * s) * (q.size.y * 0.5f);
    const Vector4& uv = q.uvRect;
    Quad(out, {q.center - r + u, {uv.x, uv.y}, q.color}, {q.center + r + u, {uv.z, uv.y}, q.color},
         {q.center + r - u, {uv.z, uv.w}, q.color}, {q.center - r - u, {uv.x, uv.w}, q.color});
  }
}

void BuildBlobShadow(const BlobShadowDef& shadow, std::vector<DynamicVertex>& out) {
  // The lift keeps the disc above the floor it lies on without a depth bias.
  const Vector3 c = shadow.position + Vector3{0, 0.02f, 0};
  const float r = shadow.radius;
  const Color col{0, 0, 0, Mathf::Clamp01(shadow.strength)};
  Quad(out, {c + Vector3{-r, 0, r}, {0, 0}, col}, {c + Vector3{r, 0, r}, {1, 0}, col},
       {c + Vector3{r, 0, -r}, {1, 1}, col}, {c + Vector3{-r, 0, -r}, {0, 1}, col});
}

}  // namespace engine
