#pragma once
// How many particles a definition can have alive at once, so a system can
// take its memory when it is built (scene or pool start) and emitting in play
// never grows it. Pools hold many copies of each effect, so the figure is the
// definition's own worst case, capped by `maxParticles`, not the cap itself.
// Emission the definition cannot foresee (by distance, sub-emitters, Emit
// calls) may still grow past it.

#include <cstddef>

#include "engine/fx/ParticleSystemDef.h"

namespace engine::fx {

size_t ParticleCapacity(const ParticleSystemDef& def);

}  // namespace engine::fx
