/*
 * Registers each trail with the FxSystem from construction to destruction and passes the object's
 * world position to its Step.
 */
#include "engine/fx/TrailRendererComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/FxSystem.h"

namespace engine {

TrailRenderer::TrailRenderer() { FxSystem::Track(this); }

TrailRenderer::~TrailRenderer() { FxSystem::Untrack(this); }

void TrailRenderer::StepTrail(float dt) {
  if (gameObject()) _trail.Step(transform()->position(), dt);
}

}  // namespace engine
