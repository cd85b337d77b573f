#include "game/enemy/EnemyJump.h"

#include <algorithm>

namespace pomra {

engine::Vector3 EnemyJump::Position(engine::Vector3 start, engine::Vector3 goal, float t, float jumpTime,
                                    float jumpHeight) {
  if (t <= ANIME_JUMP_WAIT_TIME || jumpTime <= 0) return start;
  // The last step of a flight overshoots the arc's end by up to one step;
  // held at the end, the body lands on the goal at height 0 instead of a
  // little past it and under the ground.
  const float u = std::min(t - ANIME_JUMP_WAIT_TIME, jumpTime);
  const engine::Vector3 offset = (goal - start) * (u / jumpTime);
  const float half = u - jumpTime * 0.5f;
  const float y = jumpHeight - 4 * jumpHeight * half * half / (jumpTime * jumpTime);
  return {start.x + offset.x, y, start.z + offset.z + y};
}

}  // namespace pomra
