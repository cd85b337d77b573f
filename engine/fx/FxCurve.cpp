/*
 * Builds the non-constant forms of a setting and resolves a setting to one float, drawing no
 * random numbers itself.
 */
#include "engine/fx/FxCurve.h"

#include <algorithm>

namespace engine {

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
    case CurveMode::Constant:
      return constantMax;
    case CurveMode::RandomBetweenTwoConstants:
      return Mathf::LerpUnclamped(constantMin, constantMax, random01);
    case CurveMode::Curve:
      return curve.Evaluate(t) * multiplier;
    case CurveMode::RandomBetweenTwoCurves:
      // Both curves are read at the same t and blended before scaling: values 2 and 4, pick 0.25,
      // multiplier 10 give 25.
      return Mathf::LerpUnclamped(curveMin.Evaluate(t), curve.Evaluate(t), random01) * multiplier;
  }
  // Reached only when mode holds a value outside the enum.
  return constantMax;
}

}  // namespace engine
