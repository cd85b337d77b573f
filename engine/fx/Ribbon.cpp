/*
 * Turns a run of points into a strip of triangles facing the camera and works out how the texture
 * runs along it. AssignRibbonU has to come before BuildRibbon, which copies each point's u into
 * the vertices. Every point gets one sideways offset, shared by the segments on both sides of it.
 */
#include "engine/fx/Ribbon.h"

#include <cmath>

namespace engine {

namespace {

Vector3 AnyPerpendicular(Vector3 d) {
  // A direction along the up axis makes this product zero, so the right axis stands in.
  Vector3 p = Vector3::Cross(d, Vector3::up());
  if (p.sqrMagnitude() < 1e-8f) p = Vector3::Cross(d, Vector3::right());
  return p.normalized();
}

}  // namespace

void BuildRibbon(const RibbonPoint* points, size_t n, Vector3 cameraPosition, std::vector<FxVertex>& out) {
  if (n < 2) return;
  ReserveMore(out, (n - 1) * 6);
  Vector3 lastSide = Vector3::right();
  Vector3 prevEdge;  // half-width offset of the previous point
  for (size_t i = 0; i < n; ++i) {
    const RibbonPoint& pt = points[i];
    // Each joint turns with the direction through its neighbours, so segments meet without gaps.
    Vector3 a = points[i == 0 ? 0 : i - 1].position;
    Vector3 b = points[i + 1 < n ? i + 1 : n - 1].position;
    Vector3 tangent = (b - a).normalized();
    // When both neighbours coincide, as where the path doubles back, the direction from first to
    // last point serves instead.
    if (tangent.sqrMagnitude() < 0.5f) tangent = (points[n - 1].position - points[0].position).normalized();
    Vector3 side = Vector3::Cross(tangent, cameraPosition - pt.position).normalized();
    // The side collapses when the strip runs straight at the camera. With no direction at all, the
    // previous point's side is kept.
    if (side.sqrMagnitude() < 0.5f) side = tangent.sqrMagnitude() > 0.5f ? AnyPerpendicular(tangent) : lastSide;
    lastSide = side;
    Vector3 edge = side * (pt.width * 0.5f);
    if (i > 0) {
      const RibbonPoint& q = points[i - 1];
      AppendQuad(out, {q.position + prevEdge, {q.u, 0}, q.color}, {pt.position + edge, {pt.u, 0}, pt.color},
                 {pt.position - edge, {pt.u, 1}, pt.color}, {q.position - prevEdge, {q.u, 1}, q.color});
    }
    prevEdge = edge;
  }
}

void AssignRibbonU(std::vector<RibbonPoint>& points, LineTextureMode mode) {
  float total = 0;
  if (!points.empty()) points[0].u = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    total += Vector3::Distance(points[i - 1].position, points[i].position);
    points[i].u = total;
  }
  if (mode == LineTextureMode::Stretch) {
    // Distances 0, 1, 3 become 0, 1/3, 1. If all points coincide, u is spread by index instead of
    // dividing by zero.
    for (size_t i = 0; i < points.size(); ++i)
      points[i].u = total > 0 ? points[i].u / total : (points.size() > 1 ? float(i) / float(points.size() - 1) : 0);
  }
}

}  // namespace engine
