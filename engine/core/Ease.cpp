/*
 * Turns linear progress into eased progress with one closed formula per curve, and turns curve
 * names into Ease values. Evaluate settles both ends before the switch, so the formulas need not
 * hit 0 and 1 exactly. The bounce curves all derive from one helper, and ParseEase relies on its
 * name table following the enum's order.
 */
#include "engine/core/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Four parabolas of equal steepness, each shifted sideways and raised so that neighbours meet at
// 1. The comma operator moves t before it is squared: at t = 2/2.75 the second arc has t =
// 0.5/2.75, giving 0.25 + 0.75 = 1. The later arcs dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// A name's index is cast straight to Ease, so this order must match the enumerators' values; a new
// curve needs its name at the same position.
constexpr const char* kNames[] = {
    "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
    "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};

}  // namespace

float Evaluate(Ease e, float t) {
  using std::cos, std::pow, std::sin, std::sqrt;
  const float PI = Mathf::PI;
  // c1 sets the Back overshoot, about 10% beyond the range for InBack and OutBack. c4 and c5 set
  // the elastic wave, which repeats every 0.3 and 0.225 of t.
  const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * PI / 3, c5 = 2 * PI / 4.5f;
  // Also keeps out-of-range input from the formulas: the Circ ones would take the root of a
  // negative number, and InExpo would start at 2^-10 instead of 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - cos(t * PI / 2);
    case Ease::OutSine:
      return sin(t * PI / 2);
    case Ease::InOutSine:
      return -(cos(PI * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The InOut curves squeeze the In shape into the first half and its mirror image into the
      // second: 0.25 gives 0.125 and 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
      return pow(t, 4.0f);
    case Ease::OutQuart:
      return 1 - pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * pow(t, 4.0f) : 1 - pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
      return pow(t, 5.0f);
    case Ease::OutQuint:
      return 1 - pow(1 - t, 5.0f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * pow(t, 5.0f) : 1 - pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo:
      return pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? pow(2.0f, 20 * t - 10) / 2 : (2 - pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - sqrt(1 - t * t);
    case Ease::OutCirc:
      return sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - sqrt(1 - 4 * t * t)) / 2 : (sqrt(1 - pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InElastic:
      // The 10.75 offset puts the sine at its peak as t nears 1, so the curve arrives at 1.
      return -pow(2.0f, 10 * t - 10) * sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic:
      return pow(2.0f, -10 * t) * sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(pow(2.0f, 20 * t - 10) * sin((20 * t - 11.125f) * c5)) / 2
                      : (pow(2.0f, -20 * t + 10) * sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::InBack:
      // Leaves the 0 to 1 range: t = 0.5 gives about -0.088, so callers must cope with values
      // outside it.
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 + c3 * pow(t - 1, 3.0f) + c1 * pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InBounce:
      // Running the Out curve backwards and upside down gives the In curve.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // A value without a case above is treated as linear.
  return t;
}

// The match is exact, including case; on failure `out` keeps its earlier value.
bool ParseEase(std::string_view name, Ease& out) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

}  // namespace engine
