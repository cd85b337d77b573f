#include "engine/fx/FxCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}, {1, value, 0, 0}}); }

void AnimationCurve::AddKey(Keyframe key) {
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(it, key);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& b = *hi;
  const Keyframe& a = *(hi - 1);
  float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  float s = (t - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

MinMaxCurve MinMaxCurve::Between(float lo, float hi) {
  MinMaxCurve c;
  c.mode = CurveMode::RandomBetweenTwoConstants;
  c.constantMin = lo;
  c.constantMax = hi;
  return c;
}

MinMaxCurve MinMaxCurve::FromCurve(AnimationCurve curve, float multiplier) {
  MinMaxCurve c;
  c.mode = CurveMode::Curve;
  c.curve = std::move(curve);
  c.multiplier = multiplier;
  return c;
}

float MinMaxCurve::Evaluate(float t, float random01) const {
  switch (mode) {
    case CurveMode::Constant: return constantMax;
    case CurveMode::RandomBetweenTwoConstants: return Mathf::LerpUnclamped(constantMin, constantMax, random01);
    case CurveMode::Curve: return curve.Evaluate(t) * multiplier;
    case CurveMode::RandomBetweenTwoCurves:
      return Mathf::LerpUnclamped(curveMin.Evaluate(t), curve.Evaluate(t), random01) * multiplier;
  }
  return constantMax;
}

}  // namespace engine
