#include "game/frame/LayerCollisionMatrix.h"

#include <array>

#include "engine/physics/Physics.h"
#include "game/frame/GameDefine.h"
#include "game/frame/Utils.h"

namespace pomra {

namespace {

using P = std::pair<int, int>;

// Who is on which layer:
//   DEFAULT            the heroine's orbs (triggers tagged "PlayerBullet"), shields
//                      ("Shield"), drones ("Funnel"), untagged scenery
//   PLAYER             the heroine's body and her shield-combo shell ("AltimateShield")
//   ENEMY, SKY_ENEMY   enemy bodies on the ground and in the air
//   WALL               inner walls, moving walls, the goal's fence
//   OUTSIDE_WALL       the ring around a floor
//   BULLET, SKY_BULLET every projectile of both sides (arcs and high shots on SKY_BULLET)
//   FLOOR              ground and water volumes and the ground gimmicks (speed-up,
//                      swamp and damage floors), all found by the heroine stepping in
//   EFFECT             particle effects: looks only
//   EFFECT_COLLIDER    enemy strike volumes
//   EFFECT_LASER_COLLIDER the end of an enemy laser: a target for the laser's own
//                      line-of-sight ray, nothing else
// Rays choose their layers by mask and are not affected by this table.
//
// Every pair not listed collides. The listed ones, and why:
constexpr int kAll[] = {Layer::DEFAULT, Layer::PLAYER,       Layer::ENEMY,           Layer::SKY_ENEMY,
                        Layer::WALL,    Layer::OUTSIDE_WALL, Layer::SKY_BULLET,      Layer::BULLET,
                        Layer::FLOOR,   Layer::EFFECT,       Layer::EFFECT_COLLIDER, Layer::EFFECT_LASER_COLLIDER};
constexpr size_t kLayers = sizeof(kAll) / sizeof(kAll[0]);
constexpr size_t kPairs = kLayers * (kLayers + 1) / 2;  // every unordered pair, each layer with itself too

constexpr auto kTable = [] {
  std::array<P, kPairs> t{};
  size_t n = 0;
  auto apart = [&](int a, int b) {
    for (size_t i = 0; i < n; ++i)
      if ((t[i].first == a && t[i].second == b) || (t[i].first == b && t[i].second == a)) return;
    t[n++] = {a, b};
  };
  // Bullets fly above the floor volumes; touching one would end them as a
  // non-enemy contact (an arc ends on its timer, not on the ground).
  apart(Layer::BULLET, Layer::FLOOR);
  apart(Layer::SKY_BULLET, Layer::FLOOR);
  // Arcing and high shots pass over the inner walls (the outer walls still
  // bound them).
  apart(Layer::SKY_BULLET, Layer::WALL);
  // Flying enemies cross inner walls and the floor volumes beneath them.
  apart(Layer::SKY_ENEMY, Layer::WALL);
  apart(Layer::SKY_ENEMY, Layer::FLOOR);
  // Projectiles never act on each other: the heroine's ignore "EnemyBullet"
  // and her own tag, an enemy's ignore "PlayerBullet" and their own. The pairs
  // would only cost contacts that every side throws away.
  apart(Layer::BULLET, Layer::BULLET);
  apart(Layer::BULLET, Layer::SKY_BULLET);
  apart(Layer::SKY_BULLET, Layer::SKY_BULLET);
  for (int other : kAll) {
    // Strike volumes are meant for the heroine alone: they must not trip
    // enemy, bullet, wall, floor or shield triggers on their way.
    if (other != Layer::PLAYER) apart(Layer::EFFECT_COLLIDER, other);
    // Effects are looks: an effect must never block a body, end a bullet or
    // step on a floor trigger.
    apart(Layer::EFFECT, other);
    // A laser's end stands where the beam meets the heroine or a wall; as a
    // body it would end the heroine's bullets and block whoever passes.
    apart(Layer::EFFECT_LASER_COLLIDER, other);
  }
  return std::pair{t, n};
}();

// Utils::RayCheck looks along a line of fire: the laser's target volume on the
// heroine and enemy bodies may be triggers, so triggers count.
engine::GameObject* GameRay(engine::Vector3 origin, engine::Vector3 dir, float maxDistance, uint32_t mask) {
  auto hit = engine::Physics::Raycast(origin, dir, maxDistance, mask, engine::QueryTriggerInteraction::Collide);
  return hit ? hit->gameObject : nullptr;
}

}  // namespace

std::span<const std::pair<int, int>> IgnoredLayerPairs() { return {kTable.first.data(), kTable.second}; }

void ApplyLayerCollisionMatrix() {
  engine::Physics::ResetLayerCollisions();
  for (const auto& [a, b] : IgnoredLayerPairs()) engine::Physics::IgnoreLayerCollision(a, b, true);
}

void InstallGameRayCheck() { Utils::SetRayCaster(&GameRay); }

}  // namespace pomra
