#include "engine/fx/LineRenderer.h"

namespace engine {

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

size_t LineRenderer::ribbonPointCount() const {
  size_t n = def_.positions.size();
  if (!def_.enabled || n < 2) return 0;
  return def_.loop ? n + 1 : n;
}

void LineRenderer::BuildVertices(Vector3 cameraPosition, std::vector<FxVertex>& out) const {
  size_t count = ribbonPointCount();
  if (count == 0) return;
  scratch_.clear();
  for (size_t i = 0; i < count; ++i) {
    Vector3 p = def_.positions[i % def_.positions.size()];
    scratch_.push_back({def_.useWorldSpace ? p : localToWorld_.MultiplyPoint(p)});
  }
  AssignRibbonU(scratch_, LineTextureMode::Stretch);
  for (RibbonPoint& pt : scratch_) {
    pt.width = WidthAt(pt.u);
    pt.color = ColorAt(pt.u);
  }
  if (def_.textureMode != LineTextureMode::Stretch) AssignRibbonU(scratch_, def_.textureMode);
  BuildRibbon(scratch_.data(), scratch_.size(), cameraPosition, out);
}

}  // namespace engine
