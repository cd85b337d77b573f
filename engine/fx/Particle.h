#pragma once
// One live particle. Positions and velocities are in the system's simulation
// space: world units for world space, the system's unscaled frame for local space.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Particle {
  Vector3 position;             // units
  Vector3 velocity;             // units/s, start speed plus gravity and collision responses
  Vector3 animatedVelocity;     // units/s from velocity over lifetime, this step
  float startLifetime = 1;      // seconds
  float remainingLifetime = 1;  // seconds; the particle dies at 0
  float startSize = 1;          // units, system scale included
  float size = 1;               // units, after size over lifetime
  float rotation = 0;           // degrees about the view axis
  Color startColor = Color::white();
  Color color = Color::white();  // after colour over lifetime
  uint32_t randomSeed = 0;       // drives this particle's own picks of random settings

  float age() const { return startLifetime - remainingLifetime; }
  // 0 at birth, 1 at death.
  float normalizedAge() const { return startLifetime > 0 ? Mathf::Clamp01(age() / startLifetime) : 1.0f; }
};

}  // namespace engine
