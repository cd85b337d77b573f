/*
 * Samples colour ramps whose colour keys and alpha keys live in two separate lists. Gradient sorts
 * both lists by time when built from keys and after being read, because SampleKeys walks them
 * expecting ascending times. Evaluate runs SampleKeys once per list and joins the results;
 * MinMaxGradient chooses between a fixed colour, a random blend and a gradient sample.
 */
#include "engine/fx/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

template <class Key, class Value, class Get>
Value SampleKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    // Fixed mode holds each key until the next one's time.
    if (mode == GradientMode::Fixed) return t < keys[i].time ? get(keys[i - 1]) : get(keys[i]);
    float span = keys[i].time - keys[i - 1].time;
    // With blended keys at 0.2 and 0.6, t = 0.3 gives s = 0.1 / 0.4 = 0.25, a quarter of the way
    // to the later key.
    float s = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
    return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * s;
  }
  return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas, GradientMode mode)
    : colors_(std::move(colors)), alphas_(std::move(alphas)), mode_(mode) {
  SortKeys();
}

void Gradient::SortKeys() {
  // Stability matters for keys that share a time: their given order makes a hard step, with the
  // first one ending the ramp before it and the last one starting the ramp after it.
  std::stable_sort(colors_.begin(), colors_.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphas_.begin(), alphas_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

void Gradient::Serialize(Archive& ar) {
  ar("colorKeys", colors_)("alphaKeys", alphas_)("mode", mode_);
  if (ar.IsReading()) SortKeys();
}

Gradient Gradient::TwoColors(Color a, Color b) { return Gradient({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}}); }

Color Gradient::Evaluate(float t) const {
  struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
  };
  Rgb rgb = SampleKeys(colors_, t, mode_, Rgb{1, 1, 1}, [](const GradientColorKey& k) {
    return Rgb{k.color.r, k.color.g, k.color.b};
  });
  float a = SampleKeys(alphas_, t, mode_, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, a};
}

MinMaxGradient MinMaxGradient::Between(Color a, Color b) {
  MinMaxGradient g;
  g.mode = ColorMode::TwoColors;
  g.colorMin = a;
  g.colorMax = b;
  return g;
}

MinMaxGradient MinMaxGradient::FromGradient(Gradient grad) {
  MinMaxGradient g;
  g.mode = ColorMode::Gradient;
  g.gradient = std::move(grad);
  return g;
}

Color MinMaxGradient::Evaluate(float t, float random01) const {
  switch (mode) {
    case ColorMode::Color:
      return colorMax;
    case ColorMode::TwoColors:
      // The random modes ignore t, so a caller that wants a steady colour must pass the same
      // random01 for a particle on each call.
      return colorMin + (colorMax - colorMin) * random01;
    case ColorMode::Gradient:
      return gradient.Evaluate(t);
    case ColorMode::RandomColor:
      return gradient.Evaluate(random01);
  }
  return colorMax;
}

}  // namespace engine
