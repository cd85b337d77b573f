#pragma once
// Where a new particle starts and where it heads, in the system's own space.

#include "engine/core/Math.h"
#include "engine/fx/FxRandom.h"
#include "engine/fx/ParticleSystemDef.h"

namespace engine {

struct ShapeSample {
  Vector3 position;   // units, system space, shape transform applied (not the system's scale)
  Vector3 direction;  // unit length, system space
};

ShapeSample SampleShape(const ShapeDef& shape, FxRandom& rng);

}  // namespace engine
