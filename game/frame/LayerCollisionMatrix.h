#pragma once
// Which physics layers never touch, kept in one table, and the physics ray
// behind Utils::RayCheck. Both are installed once at start-up.

#include <span>
#include <utility>

namespace pomra {

// Pairs of Layer values that do not collide (solid contacts and trigger
// overlaps alike). Every pair not listed collides.
std::span<const std::pair<int, int>> IgnoredLayerPairs();

// Sets every pair of the table apart in the physics world; all other pairs collide.
void ApplyLayerCollisionMatrix();

// Answers Utils::RayCheck with a physics ray, trigger colliders included.
void InstallGameRayCheck();

}  // namespace pomra
