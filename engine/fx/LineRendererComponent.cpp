#include "engine/fx/LineRendererComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/FxSystem.h"

namespace engine {

LineRenderer::LineRenderer() {
  // Lines are plain unlit strips unless a document says otherwise.
  _material.blend = FxBlend::Alpha;
  FxSystem::Track(this);
}

LineRenderer::~LineRenderer() { FxSystem::Untrack(this); }

void LineRenderer::BuildPoints(std::vector<RibbonPoint>& out) {
  // Whether the line draws is the component's enabled flag; the simulation's own
  // flag would otherwise shadow it after a document set "enabled".
  _line.SetEnabled(true);
  if (!_line.def().useWorldSpace && gameObject()) _line.SetLocalToWorld(transform()->localToWorldMatrix());
  _line.BuildPoints(out);
}

}  // namespace engine
