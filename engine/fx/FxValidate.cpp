/*
 * Checks effect definitions and returns the problems found as "path: problem" strings, an empty
 * list meaning that no check failed. Each Validate overload lends its result vector to a Checker,
 * whose methods append to it. Nothing stops at the first problem, so one call reports them
 * together, in the order of the checks. The definitions are only read, never corrected.
 */
#include "engine/fx/FxValidate.h"

#include <cmath>

namespace engine {

namespace {

// Holds a reference to the caller's list, so that list must outlive the checker. One bad value can
// add more than one entry.
class Checker {
 public:
  explicit Checker(std::vector<std::string>& out) : out_(out) {}

  void Fail(const std::string& path, const std::string& problem) { out_.push_back(path + ": " + problem); }

  void Finite(const std::string& path, float v) {
    if (!std::isfinite(v)) Fail(path, "not a finite number");
  }
  // NaN fails every comparison, so it is reported by Finite alone, while negative infinity is
  // reported twice: as not finite and as below the bound.
  void AtLeast(const std::string& path, float v, float lo) {
    Finite(path, v);
    if (v < lo) Fail(path, "must be at least " + Num(lo));
  }
  void Within(const std::string& path, float v, float lo, float hi) {
    Finite(path, v);
    if (v < lo || v > hi) Fail(path, "must be within " + Num(lo) + ".." + Num(hi));
  }
  // Accepts 0 up to `last`, so callers must pass the enum's final value. If an enumerator is added
  // after it, the calls here must change too or the new value is refused.
  template <class E>
  void Enum(const std::string& path, E v, E last) {
    if (static_cast<int>(v) < 0 || static_cast<int>(v) > static_cast<int>(last))
      Fail(path, "unknown value " + std::to_string(static_cast<int>(v)));
  }
  // The constants and the multiplier must be finite in every mode, even one that does not read
  // them. Missing keys matter only for the curves the mode evaluates: Curve needs `curve`,
  // RandomBetweenTwoCurves needs `curveMin` as well.
  void Curve(const std::string& path, const MinMaxCurve& c) {
    Enum(path + ".mode", c.mode, CurveMode::RandomBetweenTwoCurves);
    Finite(path + ".constantMin", c.constantMin);
    Finite(path + ".constantMax", c.constantMax);
    Finite(path + ".multiplier", c.multiplier);
    bool usesCurves = c.mode == CurveMode::Curve || c.mode == CurveMode::RandomBetweenTwoCurves;
    if (usesCurves && c.curve.empty()) Fail(path + ".curve", "has no keys");
    if (c.mode == CurveMode::RandomBetweenTwoCurves && c.curveMin.empty()) Fail(path + ".curveMin", "has no keys");
  }
  void Colors(const std::string& path, const MinMaxGradient& g) {
    Enum(path + ".mode", g.mode, ColorMode::RandomColor);
    Enum(path + ".gradient.mode", g.gradient.mode(), GradientMode::Fixed);
  }

 private:
  static std::string Num(float v) {
    // std::to_string writes six decimals, so 0.05 arrives as "0.050000" and leaves as "0.05". For
    // 90 the zeros are trimmed back to "90." and then the point goes; that point keeps the
    // trimming from eating the zero of 90 itself.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> Validate(const ParticleSystemDef& d) {
  std::vector<std::string> out;
  Checker c(out);
  c.AtLeast("duration", d.duration, 0.05f);
  c.Curve("startDelay", d.startDelay);
  c.Curve("startLifetime", d.startLifetime);
  // Evaluate returns constantMax in Constant mode, so that is the bound tested here and
  // constantMin plays no part.
  if (d.startLifetime.mode == CurveMode::Constant && d.startLifetime.constantMax <= 0)
    c.Fail("startLifetime", "particles would never live");
  c.Curve("startSpeed", d.startSpeed);
  c.Curve("startSize", d.startSize);
  c.Curve("startRotation", d.startRotation);
  c.Colors("startColor", d.startColor);
  c.Finite("gravityModifier", d.gravityModifier);
  c.Enum("simulationSpace", d.simulationSpace, SimulationSpace::World);
  c.Enum("scalingMode", d.scalingMode, ScalingMode::Shape);
  // The cast to float may round a large count but keeps its sign, so the comparison with 0 still
  // holds.
  c.AtLeast("maxParticles", static_cast<float>(d.maxParticles), 0);

  c.Curve("emission.rateOverTime", d.emission.rateOverTime);
  c.Curve("emission.rateOverDistance", d.emission.rateOverDistance);
  for (size_t i = 0; i < d.emission.bursts.size(); ++i) {
    const Burst& b = d.emission.bursts[i];
    // The index counts from 0, so the third burst's time is reported as "emission.bursts[2].time".
    std::string p = "emission.bursts[" + std::to_string(i) + "]";
    c.AtLeast(p + ".time", b.time, 0);
    c.AtLeast(p + ".minCount", static_cast<float>(b.minCount), 0);
    // Equal counts pass and give a fixed burst size. As minCount may not be negative, a burst that
    // passes both checks has no negative maxCount either.
    if (b.maxCount < b.minCount) c.Fail(p + ".maxCount", "below minCount");
    c.AtLeast(p + ".cycles", static_cast<float>(b.cycles), 0);
    c.AtLeast(p + ".interval", b.interval, 0);
    // Zero cycles stands for unlimited repeats, which need time between them. With 3 cycles an
    // interval of 0 passes; with 0 cycles it is refused, and a negative interval is then reported
    // twice.
    if (b.cycles == 0 && b.interval <= 0) c.Fail(p + ".interval", "unlimited cycles need an interval above 0");
    c.Within(p + ".probability", b.probability, 0, 1);
  }

  const ShapeDef& s = d.shape;
  c.Enum("shape.type", s.type, ShapeType::Point);
  c.AtLeast("shape.radius", s.radius, 0);
  c.Within("shape.radiusThickness", s.radiusThickness, 0, 1);
  c.Within("shape.angle", s.angle, 0, 90);
  c.Within("shape.arc", s.arc, 0, 360);
  // The three axes share one path, so two negative sides give the same message twice.
  for (int i = 0; i < 3; ++i) c.AtLeast("shape.boxSize", s.boxSize[i], 0);
  c.Within("shape.randomDirectionAmount", s.randomDirectionAmount, 0, 1);

  c.Curve("velocityOverLifetime.x", d.velocityOverLifetime.x);
  c.Curve("velocityOverLifetime.y", d.velocityOverLifetime.y);
  c.Curve("velocityOverLifetime.z", d.velocityOverLifetime.z);
  c.Enum("velocityOverLifetime.space", d.velocityOverLifetime.space, SimulationSpace::World);
  c.Colors("colorOverLifetime.color", d.colorOverLifetime.color);
  c.Curve("sizeOverLifetime.size", d.sizeOverLifetime.size);
  c.Curve("rotationOverLifetime.angularVelocity", d.rotationOverLifetime.angularVelocity);

  c.AtLeast("collision.radiusScale", d.collision.radiusScale, 0);
  c.Within("collision.lifetimeLoss", d.collision.lifetimeLoss, 0, 1);
  c.AtLeast("collision.bounce", d.collision.bounce, 0);
  c.Within("collision.dampen", d.collision.dampen, 0, 1);

  c.AtLeast("textureSheet.tilesX", static_cast<float>(d.textureSheet.tilesX), 1);
  c.AtLeast("textureSheet.tilesY", static_cast<float>(d.textureSheet.tilesY), 1);
  c.Curve("textureSheet.frameOverTime", d.textureSheet.frameOverTime);
  c.Curve("textureSheet.startFrame", d.textureSheet.startFrame);
  c.Finite("textureSheet.cycles", d.textureSheet.cycles);

  c.Enum("renderer.mode", d.renderer.mode, ParticleRenderMode::HorizontalBillboard);
  c.AtLeast("renderer.lengthScale", d.renderer.lengthScale, 0);
  return out;
}

std::vector<std::string> Validate(const LineRendererDef& d) {
  std::vector<std::string> out;
  Checker c(out);
  c.AtLeast("startWidth", d.startWidth, 0);
  c.AtLeast("endWidth", d.endWidth, 0);
  c.Finite("widthMultiplier", d.widthMultiplier);
  c.Enum("textureMode", d.textureMode, LineTextureMode::Tile);
  c.Enum("colorGradient.mode", d.colorGradient.mode(), GradientMode::Fixed);
  // The path names the point but not the axis; a point with two bad coordinates is listed twice.
  for (size_t i = 0; i < d.positions.size(); ++i)
    for (int k = 0; k < 3; ++k) c.Finite("positions[" + std::to_string(i) + "]", d.positions[i][k]);
  return out;
}

std::vector<std::string> Validate(const TrailRendererDef& d) {
  std::vector<std::string> out;
  Checker c(out);
  // Written as a negated comparison so that NaN is refused along with zero and negative times;
  // `d.time <= 0` would let NaN through.
  if (!(d.time > 0)) c.Fail("time", "must be above 0");
  c.AtLeast("minVertexDistance", d.minVertexDistance, 0);
  c.AtLeast("startWidth", d.startWidth, 0);
  c.AtLeast("endWidth", d.endWidth, 0);
  c.Finite("widthMultiplier", d.widthMultiplier);
  c.Enum("textureMode", d.textureMode, LineTextureMode::Tile);
  c.Enum("colorGradient.mode", d.colorGradient.mode(), GradientMode::Fixed);
  return out;
}

}  // namespace engine
