#include "engine/fx/Ribbon.h"

#include <cmath>

namespace engine {

namespace {

Vector3 AnyPerpendicular(Vector3 d) {
  Vector3 p = Vector3::Cross(d, Vector3::up());
  if (p.sqrMagnitude() < 1e-8f) p = Vector3::Cross(d, Vector3::right());
  return p.normalized();
}

}  // namespace

void BuildRibbon(const RibbonPoint* points, size_t n, Vector3 cameraPosition, std::vector<FxVertex>& out) {
  if (n < 2) return;
  out.reserve(out.size() + n * 2);
  Vector3 lastSide = Vector3::right();
  for (size_t i = 0; i < n; ++i) {
    const RibbonPoint& pt = points[i];
    Vector3 a = points[i == 0 ? 0 : i - 1].position;
    Vector3 b = points[i + 1 < n ? i + 1 : n - 1].position;
    Vector3 tangent = (b - a).normalized();
    if (tangent.sqrMagnitude() < 0.5f) tangent = (points[n - 1].position - points[0].position).normalized();
    Vector3 side = Vector3::Cross(tangent, cameraPosition - pt.position).normalized();
    if (side.sqrMagnitude() < 0.5f) side = tangent.sqrMagnitude() > 0.5f ? AnyPerpendicular(tangent) : lastSide;
    lastSide = side;
    Vector3 h = side * (pt.width * 0.5f);
    out.push_back({pt.position - h, pt.color, {pt.u, 0}});
    out.push_back({pt.position + h, pt.color, {pt.u, 1}});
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
    for (size_t i = 0; i < points.size(); ++i)
      points[i].u = total > 0 ? points[i].u / total : (points.size() > 1 ? float(i) / float(points.size() - 1) : 0);
  }
}

}  // namespace engine
