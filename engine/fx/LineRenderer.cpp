/*
 * Turns a list of points into a camera-facing strip with width and colour varying along its
 * length. BuildVertices has BuildPoints fill points_ with world-space points, then hands them to
 * BuildRibbon. Both methods are const yet write to mutable scratch vectors, so one instance must
 * not be built from two threads at once.
 */
#include "engine/fx/LineRenderer.h"

namespace engine::fx {

void LineRenderer::SetPosition(size_t i, Vector3 p) {
  if (i < def_.positions.size()) def_.positions[i] = p;
}

float LineRenderer::WidthAt(float t) const {
  float w = def_.widthCurve.empty() ? Mathf::Lerp(def_.startWidth, def_.endWidth, t) : def_.widthCurve.Evaluate(t);
  return w * def_.widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const {
  return def_.useColorGradient ? def_.colorGradient.Evaluate(t) : Color::Lerp(def_.startColor, def_.endColor, t);
}

void LineRenderer::BuildPoints(std::vector<RibbonPoint>& out) const {
  size_t n = def_.positions.size();
  if (!def_.enabled || n < 2) return;
  size_t first = out.size();
  // A loop of 3 points visits 0, 1, 2 and then 0 again through i % n.
  size_t count = def_.loop ? n + 1 : n;
  for (size_t i = 0; i < count; ++i) {
    Vector3 p = def_.positions[i % n];
    out.push_back({def_.useWorldSpace ? p : localToWorld_.MultiplyPoint(p)});
  }
  scratch_.assign(out.begin() + first, out.end());
  AssignRibbonU(scratch_, LineTextureMode::Stretch);  // length fractions drive width and colour
  for (size_t i = 0; i < scratch_.size(); ++i) {
    RibbonPoint& pt = out[first + i];
    pt.width = WidthAt(scratch_[i].u);
    pt.color = ColorAt(scratch_[i].u);
    pt.u = scratch_[i].u;
  }
  // Width and colour are already settled by length, so this second pass replaces only u.
  if (def_.textureMode != LineTextureMode::Stretch) {
    scratch_.assign(out.begin() + first, out.end());
    AssignRibbonU(scratch_, def_.textureMode);
    for (size_t i = 0; i < scratch_.size(); ++i) out[first + i].u = scratch_[i].u;
  }
}

void LineRenderer::BuildVertices(Vector3 cameraPosition, std::vector<FxVertex>& out) const {
  points_.clear();
  BuildPoints(points_);
  BuildRibbon(points_.data(), points_.size(), cameraPosition, out);
}

}  // namespace engine::fx
