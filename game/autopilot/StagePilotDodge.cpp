/*
 * Scores standing still and a ring of short walks by playing each against the moving discs, and
 * returns the direction with the lowest score. Danger does the playing for one candidate;
 * ChooseDodge compares the results and keeps no state between calls.
 */
#include "game/autopilot/StagePilotDodge.h"

#include <cmath>

namespace pomra {

namespace {

float FloorDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// How badly a walk along `direction` (zero: standing) goes: overlaps with
// each threat summed over the looks ahead, the early ones weighing most.
float Danger(engine::Vector3 heroine, engine::Vector3 direction, float reach, float speed,
             const std::vector<PilotThreat>& threats, const PilotDodgePlan& plan) {
  float danger = 0;
  // The half rounds to the nearest count, as the division may land just under a whole number: 1.4
  // / 0.1 gives 14, so 15 looks with the one at zero.
  const int looks = static_cast<int>(plan.horizon / plan.timeStep + 0.5f);
  for (int i = 0; i <= looks; ++i) {
    const float t = static_cast<float>(i) * plan.timeStep;
    // She stops after walkTime or at the wall, whichever comes first: at speed 4 she has gone 1.2
    // after 0.3 s and stays at 2 from 0.5 s on.
    const float walked = std::fmin(speed * std::fmin(t, plan.walkTime), reach);
    const engine::Vector3 at{heroine.x + direction.x * walked, 0, heroine.z + direction.z * walked};
    const float weight = 1.0f - 0.5f * t / plan.horizon;
    for (const PilotThreat& threat : threats) {
      const engine::Vector3 p{threat.position.x + threat.velocity.x * t, 0, threat.position.z + threat.velocity.z * t};
      const float d = FloorDistance(at, p);
      // The added 1 makes even a grazing hit weigh more than discomfort: radius 0.9 at distance
      // 0.5 costs 1.4, while a ring of 2.4 at distance 1.4 costs 0.1.
      if (d < threat.radius) danger += weight * (1.0f + threat.radius - d);
      if (d < threat.keepAway) danger += weight * 0.1f * (threat.keepAway - d);
    }
  }
  return danger;
}

}  // namespace

engine::Vector3 ChooseDodge(engine::Vector3 heroine, float speed, const std::vector<PilotThreat>& threats,
                            const PilotFreeDistance& freeDistance, const PilotDodgePlan& plan) {
  const float standing = Danger(heroine, {}, 0, speed, threats, plan);
  // Standing costs nothing, so no walk could do better and the rays along the floor are saved.
  if (standing <= 0) return {};
  engine::Vector3 best{};
  float bestDanger = standing;
  const float maxWalk = speed * plan.walkTime;
  for (int i = 0; i < PilotDodgePlan::DIRECTIONS; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(PilotDodgePlan::DIRECTIONS);
    const engine::Vector3 direction{std::sin(a), 0, std::cos(a)};
    const float reach = freeDistance ? freeDistance(heroine, direction, maxWalk) : maxWalk;
    // A step into a wall is no step at all.
    if (reach < 0.25f * maxWalk) continue;
    const float danger = Danger(heroine, direction, reach, speed, threats, plan) + plan.moveCost;
    // Standing is the score to beat, and a walk has to beat it by more than moveCost; equal walks
    // go to the earlier direction, counted from +z.
    if (danger < bestDanger) bestDanger = danger, best = direction;
  }
  return best;
}

}  // namespace pomra
