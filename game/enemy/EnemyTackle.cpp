/*
 * Moves and turns tacklers on the ground plane while keeping no state of its own. Creep, Rush and
 * PauseTurn all measure with Flat and compare the distance with a threshold to choose what to do.
 * The caller has to store the target that StartRush returns and hand it back to Rush.
 */
#include "game/enemy/EnemyTackle.h"

#include "game/enemy/EnemyBase.h"

namespace pomra {

engine::Vector3 EnemyTackle::Flat(engine::Vector3 from, engine::Vector3 to, float& distance) {
  engine::Vector3 d = to - from;
  // Height is dropped, so it neither tilts the movement nor counts as distance: from (0, 0, 0) to
  // (3, 5, 4) gives distance 5 and direction (0.6, 0, 0.8).
  d.y = 0;
  distance = d.magnitude();
  return distance > 0 ? d / distance : engine::Vector3::zero();
}

engine::Vector3 EnemyTackle::Creep(EnemyBase& enemy, float speed, bool alwaysTurn) {
  if (!enemy.HasPlayer()) return engine::Vector3::zero();
  float distance = 0;
  const engine::Vector3 dir = Flat(enemy.GetTransform()->position(), enemy.PlayerPosition(), distance);
  if (distance <= ARRIVE_DISTANCE) {
    if (alwaysTurn) enemy.SetRotationToPlayer();
    return engine::Vector3::zero();
  }
  enemy.SetRotationToPlayer();
  enemy.SetBodyVelocity(dir * speed);
  return dir;
}

engine::Vector3 EnemyTackle::Rush(EnemyBase& enemy, engine::Vector3 target, float speed) {
  float distance = 0;
  const engine::Vector3 dir = Flat(enemy.GetTransform()->position(), target, distance);
  if (distance > ARRIVE_DISTANCE) {
    enemy.SetBodyVelocity(dir * speed);
    return dir;
  }
  enemy.SetRotationToPlayer();
  return engine::Vector3::zero();
}

engine::Vector3 EnemyTackle::StartRush(EnemyBase& enemy) {
  const engine::Vector3 target = enemy.PlayerPosition();
  enemy.SetRotationToPlayer(nullptr, true);
  EnemyBase::PlaySe(SoundDefine::SeType::EnemyTackle1);
  return target;
}

void EnemyTackle::PauseTurn(EnemyBase& enemy) {
  float distance = 0;
  // Only the distance is wanted here; the direction is discarded.
  Flat(enemy.GetTransform()->position(), enemy.PlayerPosition(), distance);
  if (enemy.HasPlayer() && distance > WAIT2_TURN_DISTANCE) enemy.SetRotationToPlayer();
}

}  // namespace pomra
