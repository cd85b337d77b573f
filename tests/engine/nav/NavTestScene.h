#pragma once
// A floor of 11 x 18 units (x in [-5.5, 5.5], z in [-9, 9]) closed by walls, as the game's
// floors are, with helpers to add a dividing wall that leaves a door in the middle.

#include <cmath>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavWorld.h"

namespace navtest {

using engine::NavBox;
using engine::Vector3;

inline constexpr float kHalfX = 5.5f, kHalfZ = 9.0f, kWallHalf = 0.25f;

inline engine::NavBuildInput WalledFloor() {
  engine::NavBuildInput in;
  in.AddFloorRect("floor", -kHalfX, -kHalfZ, kHalfX, kHalfZ);
  in.AddObstacleBox("wall east", {{kHalfX - kWallHalf, 1, 0}, {kWallHalf, 1, kHalfZ}});
  in.AddObstacleBox("wall west", {{-kHalfX + kWallHalf, 1, 0}, {kWallHalf, 1, kHalfZ}});
  in.AddObstacleBox("wall north", {{0, 1, kHalfZ - kWallHalf}, {kHalfX, 1, kWallHalf}});
  in.AddObstacleBox("wall south", {{0, 1, -kHalfZ + kWallHalf}, {kHalfX, 1, kWallHalf}});
  return in;
}

// A wall across the floor at z = `z` with a door of `door` units centred on x = 0.
inline void AddDividerWithDoor(engine::NavBuildInput& in, float z, float door) {
  const float half = (2 * kHalfX - door) * 0.25f;
  in.AddObstacleBox("divider west", {{-kHalfX + half, 1, z}, {half, 1, kWallHalf}});
  in.AddObstacleBox("divider east", {{kHalfX - half, 1, z}, {half, 1, kWallHalf}});
}

// Steps `world` at 30 fps for `seconds`, calling `each` after every step.
template <class F>
void RunFor(engine::NavWorld& world, float seconds, F&& each) {
  const int steps = static_cast<int>(std::lround(seconds * 30));
  for (int i = 0; i < steps; ++i) {
    world.Step(1.0f / 30.0f);
    each();
  }
}
inline void RunFor(engine::NavWorld& world, float seconds) {
  RunFor(world, seconds, [] {});
}

inline float PlanarDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace navtest
