#pragma once
// The "constant, random between two, or curve" value most effect settings take.

#include <cstdint>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"

namespace engine {

enum class CurveMode : uint8_t {
  Constant,                   // `constantMax`
  RandomBetweenTwoConstants,  // uniform between `constantMin` and `constantMax`
  Curve,                      // `curve` × `multiplier`
  RandomBetweenTwoCurves,     // between `curveMin` and `curve`, × `multiplier`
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

  void Serialize(Archive& ar) {
    ar("mode", mode)("constantMin", constantMin)("constantMax", constantMax)("curveMin", curveMin)("curve", curve)(
        "multiplier", multiplier);
  }
};

}  // namespace engine
