#pragma once
// Registers ParticleSystem, LineRenderer and TrailRenderer for documents.

namespace engine {

void RegisterFxComponents();

}  // namespace engine
