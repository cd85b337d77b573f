#pragma once
// A line as a component: points in world space or in the object's space,
// widths and colours from the document (the LineRendererDef members plus
// "material"). The render system draws it as a camera-facing strip; lasers set
// the material's renderQueue to 3100 so they draw over other effects.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/fx/FxMaterial.h"
#include "engine/fx/LineRenderer.h"

namespace engine {

class LineRenderer : public Behaviour {
  ENGINE_COMPONENT(LineRenderer)
 public:
  LineRenderer();
  ~LineRenderer() override;

  void Serialize(Archive& ar) override {
    _line.mutableDef().Serialize(ar);
    ar("material", _material);
  }

  size_t positionCount() const { return _line.positionCount(); }
  void set_positionCount(size_t n) { _line.SetPositionCount(n); }
  void SetPosition(size_t i, Vector3 p) { _line.SetPosition(i, p); }
  Vector3 GetPosition(size_t i) const { return _line.GetPosition(i); }
  void SetPositions(std::vector<Vector3> points) { _line.SetPositions(std::move(points)); }

  float startWidth() const { return _line.startWidth(); }
  float endWidth() const { return _line.endWidth(); }
  void set_startWidth(float w) { _line.mutableDef().startWidth = w; }
  void set_endWidth(float w) { _line.mutableDef().endWidth = w; }
  float widthMultiplier() const { return _line.def().widthMultiplier; }
  void set_widthMultiplier(float m) { _line.mutableDef().widthMultiplier = m; }
  Color startColor() const { return _line.def().startColor; }
  Color endColor() const { return _line.def().endColor; }
  void set_startColor(Color c) { _line.mutableDef().startColor = c; }
  void set_endColor(Color c) { _line.mutableDef().endColor = c; }
  bool useWorldSpace() const { return _line.def().useWorldSpace; }
  void set_useWorldSpace(bool on) { _line.mutableDef().useWorldSpace = on; }
  bool loop() const { return _line.def().loop; }
  void set_loop(bool on) { _line.mutableDef().loop = on; }

  FxMaterial& material() { return _material; }
  const FxMaterial& material() const { return _material; }
  int sortingOrder() const { return _material.sortingOrder; }
  void set_sortingOrder(int order) { _material.sortingOrder = order; }

  // World-space strip points for the renderer (none with fewer than two points).
  void BuildPoints(std::vector<RibbonPoint>& out);

  fx::LineRenderer& line() { return _line; }

 private:
  fx::LineRenderer _line;
  FxMaterial _material;
};

}  // namespace engine
