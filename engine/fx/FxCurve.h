#pragma once
// Authored curves for effects: a keyed Hermite curve and the "constant, random
// between two, or curve" value most particle settings take.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Keyframe {
  float time = 0;        // position on the curve's axis (usually 0..1 of a lifetime)
  float value = 0;
  float inTangent = 0;   // slope arriving at this key (value per time unit)
  float outTangent = 0;  // slope leaving this key
};

// Piecewise cubic Hermite curve. Outside its first and last key it holds the
// end values. An empty curve evaluates to 0.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1), tangents set to its slope.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value);

  float Evaluate(float t) const;

  void AddKey(Keyframe key);  // kept sorted by time
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

enum class CurveMode : uint8_t {
  Constant,                  // `constantMax`
  RandomBetweenTwoConstants, // uniform between `constantMin` and `constantMax`
  Curve,                     // `curve` × `multiplier`
  RandomBetweenTwoCurves,    // between `curveMin` and `curve`, × `multiplier`
};

// A float setting that may be fixed, random per particle, or vary over a
// normalised time. The random factor is drawn once per particle by the caller
// so that a particle keeps the same pick for its whole life.
struct MinMaxCurve {
  CurveMode mode = CurveMode::Constant;
  float constantMin = 0;
  float constantMax = 0;
  AnimationCurve curveMin;
  AnimationCurve curve;
  float multiplier = 1;

  MinMaxCurve() = default;
  MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT: plain values read naturally
  static MinMaxCurve Between(float lo, float hi);
  static MinMaxCurve FromCurve(AnimationCurve c, float multiplier = 1);

  // t: normalised time 0..1; random01: the particle's own pick in [0, 1).
  float Evaluate(float t, float random01 = 0) const;
};

}  // namespace engine
