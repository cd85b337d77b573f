/*
 * Remembers where an emitter has been and rebuilds the strip from those points on request. Step
 * ages and lays points and moves the head, BuildPoints turns them into ribbon points, and
 * BuildVertices hands these to BuildRibbon. The const builders share mutable scratch lists, so two
 * builds of one trail must not overlap.
 */
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

namespace engine::fx {

void TrailRenderer::Step(Vector3 emitterPosition, float dt) {
  for (Point& p : points_) p.age += dt;
  std::erase_if(points_, [&](const Point& p) { return p.age >= def_.time; });
  headValid_ = def_.emitting;
  if (!def_.emitting) return;
  head_ = emitterPosition;
  // Measured from the last laid point, not from the last step, so slow movement still adds up to a
  // new point.
  if (points_.empty() || Vector3::Distance(points_.back().position, emitterPosition) >= def_.minVertexDistance)
    points_.push_back({emitterPosition, 0});
}

size_t TrailRenderer::ReserveForDefinition() {
  constexpr float kMostStepsPerSecond = 60;
  constexpr size_t kMost = 1024;  // a longer trail grows as it needs
  // A time of 5 gives 5 * 60 + 2 = 302 points, and 303 with the head.
  const size_t points = std::min(kMost, static_cast<size_t>(std::max(def_.time, 0.0f) * kMostStepsPerSecond) + 2);
  points_.reserve(points);
  scratch_.reserve(points + 1);  // and the head
  return points + 1;
}

void TrailRenderer::Clear() {
  points_.clear();
  headValid_ = false;
}

bool TrailRenderer::HasHead() const {
  // A head lying on the newest point is left out, as it would add a segment of no length.
  return headValid_ && def_.emitting && (points_.empty() || points_.back().position != head_);
}

size_t TrailRenderer::positionCount() const { return points_.size() + (HasHead() ? 1 : 0); }

float TrailRenderer::WidthAt(float t) const {
  float w = def_.widthCurve.empty() ? Mathf::Lerp(def_.startWidth, def_.endWidth, t) : def_.widthCurve.Evaluate(t);
  return w * def_.widthMultiplier;
}

void TrailRenderer::BuildPoints(std::vector<RibbonPoint>& out) const {
  if (positionCount() < 2) return;
  scratch_.clear();
  // Keeps the division below finite when time is 0.
  float life = std::max(def_.time, 1e-5f);
  if (HasHead()) scratch_.push_back({head_, WidthAt(0), def_.colorGradient.Evaluate(0)});
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    float t = Mathf::Clamp01(it->age / life);
    scratch_.push_back({it->position, WidthAt(t), def_.colorGradient.Evaluate(t)});
  }
  AssignRibbonU(scratch_, def_.textureMode);
  out.insert(out.end(), scratch_.begin(), scratch_.end());
}

void TrailRenderer::BuildVertices(Vector3 cameraPosition, std::vector<FxVertex>& out) const {
  ribbon_.clear();
  BuildPoints(ribbon_);
  BuildRibbon(ribbon_.data(), ribbon_.size(), cameraPosition, out);
}

}  // namespace engine::fx
