#pragma once
// An authored curve: keys with tangents, evaluated as cubic Hermite segments
// and clamped outside the first and last key. Used for the "curve" fields of
// templates (homing strength over time, particle sizes over life, ...).

#include <vector>

#include "engine/core/Archive.h"

namespace engine {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key (value per unit time)
  float outTangent = 0;  // slope leaving the key
  void Serialize(Archive& ar) { ar("time", time)("value", value)("inTangent", inTangent)("outTangent", outTangent); }
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> keys);
  static AnimationCurve Constant(float t0, float t1, float value);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return _keys; }
  void AddKey(CurveKey k);
  bool empty() const { return _keys.empty(); }

  void Serialize(Archive& ar);

 private:
  void Sort();
  std::vector<CurveKey> _keys;
};

}  // namespace engine
