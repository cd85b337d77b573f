/*
 * Keeps the keys in time order after construction, AddKey and reading, because Evaluate finds the
 * segment around a time by binary search and blends its two end keys.
 */
#include "engine/core/Curve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time would divide by zero, so the slope is 0 then. Linear(0, 1, 2, 5)
  // gets slope 2 on the inner side of both keys.
  float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(CurveKey k) {
  _keys.push_back(k);
  Sort();
}

void AnimationCurve::Sort() {
  // Stable, so keys sharing a time keep the order they were given in; such a pair makes a step in
  // the curve.
  std::stable_sort(_keys.begin(), _keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
  if (_keys.empty()) return 0;
  if (t <= _keys.front().time) return _keys.front().value;
  if (t >= _keys.back().time) return _keys.back().value;
  // Finds the first key later than t. The clamps above ensure that it exists and has a key before
  // it.
  auto it = std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
  const CurveKey& b = *it;
  const CurveKey& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Hermite weights for s from 0 to 1. Tangents are per unit of time, hence the factor dt below.
  // At s = 0.5 the values weigh 0.5 each and the tangents 0.125 and -0.125, so EaseInOut from 0 to
  // 10 gives 5.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::Serialize(Archive& ar) {
  ar("keys", _keys);
  if (ar.IsReading()) Sort();
}

}  // namespace engine
