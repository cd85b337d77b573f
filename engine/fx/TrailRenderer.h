#pragma once
// A strip left behind a moving emitter: bullet and dash trails. The owner feeds
// the emitter's world position every step; points fade out after `time`.

#include <cstddef>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Math.h"
#include "engine/fx/FxCurve.h"
#include "engine/fx/FxVertex.h"
#include "engine/fx/Gradient.h"
#include "engine/fx/Ribbon.h"

namespace engine {

struct TrailRendererDef {
  float time = 5;                  // seconds a point lives
  float minVertexDistance = 0.1f;  // units the emitter must move before a new point is kept
  float startWidth = 1;            // units, at the emitter
  float endWidth = 0;              // units, at the oldest point
  AnimationCurve widthCurve;       // over 0 (emitter) .. 1 (oldest); empty = start to end
  float widthMultiplier = 1;
  Gradient colorGradient;  // over 0 (emitter) .. 1 (oldest)
  bool emitting = true;
  LineTextureMode textureMode = LineTextureMode::Stretch;

  void Serialize(Archive& ar) {
    ar("time", time)("minVertexDistance", minVertexDistance)("startWidth", startWidth)("endWidth", endWidth)(
        "widthCurve", widthCurve)("widthMultiplier", widthMultiplier)("colorGradient", colorGradient)(
        "emitting", emitting)("textureMode", textureMode);
  }
};

// The simulation itself; the component of the same name (engine/fx/TrailRendererComponent.h)
// owns one and feeds it the object's transform.
namespace fx {

class TrailRenderer {
 public:
  struct Point {
    Vector3 position;  // world
    float age = 0;     // seconds since the point was laid
  };

  explicit TrailRenderer(TrailRendererDef def = {}) : def_(std::move(def)) {}

  const TrailRendererDef& def() const { return def_; }
  TrailRendererDef& mutableDef() { return def_; }

  // Ages the points by `dt` seconds, drops the expired ones and, while
  // emitting, follows the emitter at `emitterPosition` (world).
  void Step(Vector3 emitterPosition, float dt);
  // Forgets every point, e.g. when a pooled bullet is fired again elsewhere.
  void Clear();
  // Takes the memory the definition can have alive (a point a step for its
  // `time`, at up to 60 steps a second), so a pooled trail first shown in
  // play does not allocate; returns that many ribbon points.
  size_t ReserveForDefinition();

  bool emitting() const { return def_.emitting; }
  // Stopping keeps the points laid so far; they fade out with time.
  void SetEmitting(bool on) { def_.emitting = on; }

  // Laid points, oldest first. The live head at the emitter is not among them.
  const std::vector<Point>& points() const { return points_; }
  // Points the ribbon is drawn through, laid points plus the head while emitting.
  size_t positionCount() const;

  float WidthAt(float t) const;

  // Appends the trail's points, emitter end first, with widths, colours and
  // texture u (the renderer's trail input). Nothing with fewer than two.
  void BuildPoints(std::vector<RibbonPoint>& out) const;
  // Appends the strip's triangles facing the camera at `cameraPosition`.
  void BuildVertices(Vector3 cameraPosition, std::vector<FxVertex>& out) const;

 private:
  bool HasHead() const;

  TrailRendererDef def_;
  std::vector<Point> points_;
  Vector3 head_;
  bool headValid_ = false;
  mutable std::vector<RibbonPoint> scratch_, ribbon_;
};

}  // namespace fx

}  // namespace engine
