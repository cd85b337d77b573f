#pragma once
// Shared helpers for the effect tests: a fixed-step driver and a ground-plane
// stand-in for the physics world.

#include <cmath>
#include <vector>

#include "engine/fx/ParticleCollision.h"
#include "engine/fx/ParticleSystem.h"

namespace fxtest {

inline constexpr float kStep = 1.0f / 30.0f;

inline void RunFor(engine::fx::ParticleSystem& ps, float seconds) {
  int steps = static_cast<int>(std::lround(seconds / kStep));
  for (int i = 0; i < steps; ++i) ps.Step(kStep);
}

// A still system with no shape: everything starts at the origin, heading +z.
inline engine::ParticleSystemDef StillDef() {
  engine::ParticleSystemDef d;
  d.shape.enabled = false;
  d.startSpeed = 0;
  d.startLifetime = 10;
  d.emission.rateOverTime = 0;
  d.simulationSpace = engine::SimulationSpace::World;
  return d;
}

// Horizontal planes at height `y`, each owning the x range [minX, maxX).
struct FakePlanes : engine::ParticleCollisionQuery {
  struct Plane {
    uint64_t owner;
    float y;
    float minX, maxX;
    uint32_t layer = 1;
  };
  std::vector<Plane> planes;
  float lastRadius = -1;
  int calls = 0;

  void Collide(const engine::Vector3* prev, const engine::Vector3* cur, size_t n, float radius, uint32_t layerMask,
               std::vector<engine::ParticleHit>& out) override {
    ++calls;
    lastRadius = radius;
    for (size_t i = 0; i < n; ++i) {
      for (const Plane& pl : planes) {
        if (!(pl.layer & layerMask)) continue;
        float a = prev[i].y - pl.y, b = cur[i].y - pl.y;
        if (a < radius || b >= radius) continue;  // must cross the plane moving down
        float t = (a - radius) / (a - b);
        engine::Vector3 p = engine::Vector3::LerpUnclamped(prev[i], cur[i], t);
        if (p.x < pl.minX || p.x >= pl.maxX) continue;
        out.push_back({i, pl.owner, p, engine::Vector3::up()});  // the centre at contact, as physics reports it
        break;
      }
    }
  }
};

}  // namespace fxtest
