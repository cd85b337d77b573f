#pragma once
// Colour ramps for effects: separate colour and alpha keys, as artists tune
// fades independently of hue.

#include <cstdint>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
  Color color;     // alpha ignored
  float time = 0;  // 0..1
  void Serialize(Archive& ar) { ar("color", color)("time", time); }
};

struct GradientAlphaKey {
  float alpha = 1;  // 0..1
  float time = 0;   // 0..1
  void Serialize(Archive& ar) { ar("alpha", alpha)("time", time); }
};

enum class GradientMode : uint8_t { Blend, Fixed };

// Without keys a gradient is opaque white; with one key it is that key everywhere.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
           GradientMode mode = GradientMode::Blend);
  // Two-key ramp from `a` to `b`, alpha included.
  static Gradient TwoColors(Color a, Color b);

  Color Evaluate(float t) const;

  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }
  GradientMode mode() const { return mode_; }

  void Serialize(Archive& ar);

 private:
  void SortKeys();

  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
  GradientMode mode_ = GradientMode::Blend;
};

enum class ColorMode : uint8_t {
  Color,        // `colorMax`
  TwoColors,    // per particle, between `colorMin` and `colorMax`
  Gradient,     // `gradient` at the given time (the system's cycle for start colours)
  RandomColor,  // per particle, a random point of `gradient`
};

struct MinMaxGradient {
  ColorMode mode = ColorMode::Color;
  Color colorMin = Color::white();
  Color colorMax = Color::white();
  Gradient gradient;

  MinMaxGradient() = default;
  MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}  // NOLINT: a plain colour reads naturally
  static MinMaxGradient Between(Color a, Color b);
  static MinMaxGradient FromGradient(Gradient g);

  Color Evaluate(float t, float random01 = 0) const;

  void Serialize(Archive& ar) { ar("mode", mode)("colorMin", colorMin)("colorMax", colorMax)("gradient", gradient); }
};

}  // namespace engine
