#pragma once
// The tacklers' two gaits: creeping toward the heroine while they wait, and
// rushing at the spot she stood on when the rush began (they stop there
// until the rush's time is up).

#include "engine/core/Math.h"

namespace pomra {

class EnemyBase;

struct EnemyTackle {
  static constexpr float ARRIVE_DISTANCE = 0.2f;  // closer than this a tackler stops pushing on
  static constexpr float WAIT2_TURN_DISTANCE = 0.8f;
  static constexpr int RUSH_NUM = 2;  // rushes of a double tackler's round

  // Creep: turns toward her and walks at speed while she is farther than
  // ARRIVE_DISTANCE (alwaysTurn: turns even when closer). Returns the unit
  // direction walked, or zero when it stood.
  static engine::Vector3 Creep(EnemyBase& enemy, float speed, bool alwaysTurn);
  // Rush toward target; returns the unit direction, zero once arrived (it
  // then only turns toward her).
  static engine::Vector3 Rush(EnemyBase& enemy, engine::Vector3 target, float speed);
  // Rush start: where she stands now is the target, faced at once, with the
  // tackle's sound.
  static engine::Vector3 StartRush(EnemyBase& enemy);
  // The pause between two rushes: turns toward her only while she is farther
  // than WAIT2_TURN_DISTANCE.
  static void PauseTurn(EnemyBase& enemy);
  // The fish keep the last way they went (for the target marker).
  static void Remember(engine::Vector3& diffPos, engine::Vector3 dir) {
    if (dir != engine::Vector3::zero()) diffPos = dir;
  }
  // The ground-plane unit vector from `from` to `to`, and the distance.
  static engine::Vector3 Flat(engine::Vector3 from, engine::Vector3 to, float& distance);
};

}  // namespace pomra
