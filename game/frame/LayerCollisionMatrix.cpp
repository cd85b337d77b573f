#include "game/frame/LayerCollisionMatrix.h"

#include <array>

#include "engine/physics/Physics.h"
#include "game/frame/GameDefine.h"
#include "game/frame/Utils.h"

namespace pomra {

namespace {

using P = std::pair<int, int>;

// Strike volumes of effects are meant for the heroine alone: they must not
// trip enemy, bullet, wall or floor triggers on their way.
constexpr std::array<int, 11> kNotPlayer = {Layer::DEFAULT,
                                            Layer::ENEMY,
                                            Layer::SKY_ENEMY,
                                            Layer::WALL,
                                            Layer::OUTSIDE_WALL,
                                            Layer::SKY_BULLET,
                                            Layer::BULLET,
                                            Layer::FLOOR,
                                            Layer::EFFECT,
                                            Layer::EFFECT_COLLIDER,
                                            Layer::EFFECT_LASER_COLLIDER};

constexpr auto kTable = [] {
  std::array<P, 5 + kNotPlayer.size()> t{};
  size_t n = 0;
  // Bullets fly above the floor volumes; touching one would end them as a
  // non-enemy contact.
  t[n++] = {Layer::BULLET, Layer::FLOOR};
  t[n++] = {Layer::SKY_BULLET, Layer::FLOOR};
  // Arcing and high shots pass over the inner walls (the outer walls still
  // bound them).
  t[n++] = {Layer::SKY_BULLET, Layer::WALL};
  // Flying enemies cross inner walls and the floor volumes beneath them.
  t[n++] = {Layer::SKY_ENEMY, Layer::WALL};
  t[n++] = {Layer::SKY_ENEMY, Layer::FLOOR};
  for (int other : kNotPlayer) t[n++] = {Layer::EFFECT_COLLIDER, other};
  return t;
}();

// Utils::RayCheck looks along a line of fire: the laser's target volume on the
// heroine and enemy bodies may be triggers, so triggers count.
engine::GameObject* GameRay(engine::Vector3 origin, engine::Vector3 dir, float maxDistance, uint32_t mask) {
  auto hit = engine::Physics::Raycast(origin, dir, maxDistance, mask, engine::QueryTriggerInteraction::Collide);
  return hit ? hit->gameObject : nullptr;
}

}  // namespace

std::span<const std::pair<int, int>> IgnoredLayerPairs() { return kTable; }

void ApplyLayerCollisionMatrix() {
  engine::Physics::ResetLayerCollisions();
  for (const auto& [a, b] : kTable) engine::Physics::IgnoreLayerCollision(a, b, true);
}

void InstallGameRayCheck() { Utils::SetRayCaster(&GameRay); }

}  // namespace pomra
