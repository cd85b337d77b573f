#pragma once
// A camera-facing strip through two or more points: lasers, tethers, aim lines.

#include <cstddef>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Math.h"
#include "engine/fx/FxCurve.h"
#include "engine/fx/FxVertex.h"
#include "engine/fx/Gradient.h"
#include "engine/fx/Ribbon.h"

namespace engine {

struct LineRendererDef {
  bool enabled = true;
  std::vector<Vector3> positions;  // world units, or the owner's local space when !useWorldSpace
  bool useWorldSpace = true;
  bool loop = false;          // joins the last point back to the first
  float startWidth = 1;       // units, at the first point
  float endWidth = 1;         // units, at the last point
  AnimationCurve widthCurve;  // over 0..1 of the line's length; empty = start to end
  float widthMultiplier = 1;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useColorGradient = false;  // true: `colorGradient` instead of start and end colours
  Gradient colorGradient;
  LineTextureMode textureMode = LineTextureMode::Stretch;

  void Serialize(Archive& ar) {
    ar("enabled", enabled)("positions", positions)("useWorldSpace", useWorldSpace)("loop", loop)(
        "startWidth", startWidth)("endWidth", endWidth)("widthCurve", widthCurve)("widthMultiplier", widthMultiplier)(
        "startColor", startColor)("endColor", endColor)("useColorGradient", useColorGradient)(
        "colorGradient", colorGradient)("textureMode", textureMode);
  }
};

// The simulation itself; the component of the same name (engine/fx/LineRendererComponent.h)
// owns one and feeds it the object's transform.
namespace fx {

class LineRenderer {
 public:
  explicit LineRenderer(LineRendererDef def = {}) : def_(std::move(def)) {}

  const LineRendererDef& def() const { return def_; }
  LineRendererDef& mutableDef() { return def_; }

  bool enabled() const { return def_.enabled; }
  void SetEnabled(bool on) { def_.enabled = on; }

  size_t positionCount() const { return def_.positions.size(); }
  // New points start at the origin.
  void SetPositionCount(size_t n) { def_.positions.resize(n); }
  // Out-of-range indices are ignored (and read as the origin).
  void SetPosition(size_t i, Vector3 p);
  Vector3 GetPosition(size_t i) const { return i < def_.positions.size() ? def_.positions[i] : Vector3::zero(); }
  void SetPositions(std::vector<Vector3> points) { def_.positions = std::move(points); }

  void SetWidth(float start, float end) {
    def_.startWidth = start;
    def_.endWidth = end;
  }
  float startWidth() const { return def_.startWidth; }
  float endWidth() const { return def_.endWidth; }
  void SetColors(Color start, Color end) {
    def_.startColor = start;
    def_.endColor = end;
  }

  // The owner's transform, used when the points are local.
  void SetLocalToWorld(const Matrix4x4& m) { localToWorld_ = m; }

  // Width and colour at a fraction 0..1 of the line's length.
  float WidthAt(float t) const;
  Color ColorAt(float t) const;

  // Appends the line's world-space points with their widths, colours and
  // texture u (the renderer's trail input); a loop repeats the first point.
  // Nothing when disabled or with fewer than two points.
  void BuildPoints(std::vector<RibbonPoint>& out) const;
  // Appends the strip's triangles facing the camera at `cameraPosition`.
  void BuildVertices(Vector3 cameraPosition, std::vector<FxVertex>& out) const;

 private:
  LineRendererDef def_;
  Matrix4x4 localToWorld_;
  mutable std::vector<RibbonPoint> scratch_, points_;
};

}  // namespace fx

}  // namespace engine
