#pragma once
// A trail as a component: it follows the object's world position (stepped by
// the FxSystem after behaviours' Update) and the render system draws its strip.
// Settings: the TrailRendererDef members plus "material".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/fx/FxMaterial.h"
#include "engine/fx/TrailRenderer.h"

namespace engine {

class TrailRenderer : public Behaviour {
  ENGINE_COMPONENT(TrailRenderer)
 public:
  TrailRenderer();
  ~TrailRenderer() override;

  void Serialize(Archive& ar) override {
    _trail.mutableDef().Serialize(ar);
    ar("material", _material);
  }

  // A pooled object shown again starts a fresh trail where it now is.
  void OnEnable() override { _trail.Clear(); }

  void Clear() { _trail.Clear(); }
  bool emitting() const { return _trail.emitting(); }
  void set_emitting(bool on) { _trail.SetEmitting(on); }
  float time() const { return _trail.def().time; }
  void set_time(float seconds) { _trail.mutableDef().time = seconds; }
  float startWidth() const { return _trail.def().startWidth; }
  float endWidth() const { return _trail.def().endWidth; }
  void set_startWidth(float w) { _trail.mutableDef().startWidth = w; }
  void set_endWidth(float w) { _trail.mutableDef().endWidth = w; }
  size_t positionCount() const { return _trail.positionCount(); }

  FxMaterial& material() { return _material; }
  const FxMaterial& material() const { return _material; }

  void StepTrail(float dt);
  void BuildPoints(std::vector<RibbonPoint>& out) const { _trail.BuildPoints(out); }

  fx::TrailRenderer& trail() { return _trail; }

 private:
  fx::TrailRenderer _trail;
  FxMaterial _material;
};

}  // namespace engine
