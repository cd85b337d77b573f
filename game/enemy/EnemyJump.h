#pragma once
// The jumpers' leap: a crouch of ANIME_JUMP_WAIT_TIME, then a timed arc from
// where the jumper stood to where the heroine stood. While it flies the body
// also leans toward +z by its height, so from the camera it seems to rise;
// it is back on the straight line when it lands.

#include "engine/core/Math.h"

namespace pomra {

struct EnemyJump {
  static constexpr float ANIME_JUMP_WAIT_TIME = 0.2f;  // seconds of crouch before the leap

  // The body's position t seconds after the jump began (still during the crouch).
  static engine::Vector3 Position(engine::Vector3 start, engine::Vector3 goal, float t, float jumpTime,
                                  float jumpHeight);
  // The leap is over: more than the crouch and the whole arc have passed.
  static bool IsLanded(float t, float jumpTime) { return t - ANIME_JUMP_WAIT_TIME > jumpTime; }
};

}  // namespace pomra
