#pragma once
// How the pilot gets out of the way, as a player would judge it from the
// screen: everything dangerous is a disc moving in a straight line (a
// bullet, a charging body, a strike about to land, the spot an arced shot
// comes down on). Each possible step, standing still included, is played a
// moment ahead against them (a short walk, then standing to shoot again, so
// backing off along a bullet's line does not pass for a dodge); the step
// that stays clearest wins, and standing still (so she keeps shooting) wins
// whenever it is safe enough.

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace pomra {

struct PilotThreat {
  engine::Vector3 position;  // on the floor (y ignored)
  engine::Vector3 velocity;  // units/s on the floor
  float radius = 1;          // closer than this, it hurts
  float keepAway = 0;        // closer than this is uncomfortable (bodies), 0 = no such ring
};

struct PilotDodgePlan {
  static constexpr int DIRECTIONS = 16;
  float horizon = 1.4f;    // seconds looked ahead
  float walkTime = 0.5f;   // seconds of the step before she stands again
  float timeStep = 0.1f;   // seconds between looks
  float moveCost = 0.05f;  // what leaving the shooting stance costs, against an overlap in units
};

// Units she can walk from `from` in the floor direction `direction` (unit
// length) before a wall, a hole or water stops her, up to `maxDistance`.
using PilotFreeDistance = std::function<float(engine::Vector3 from, engine::Vector3 direction, float maxDistance)>;

// The floor direction to walk in (unit length), or zero to stand still.
engine::Vector3 ChooseDodge(engine::Vector3 heroine, float speed, const std::vector<PilotThreat>& threats,
                            const PilotFreeDistance& freeDistance, const PilotDodgePlan& plan = {});

}  // namespace pomra
