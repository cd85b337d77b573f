// Keeping a crowd spread out. Detour's own separation pushes on every neighbour within the
// agent's query range (twelve radii), which held a chaser several body widths short of
// whatever it chased. Here only bodies that come within their two radii plus a little
// personal space ease apart; the crowd's collision pass already keeps them from overlapping.

#include <algorithm>
#include <cmath>

#include "engine/nav/NavWorldImpl.h"

namespace engine {
namespace {

constexpr float kPersonalSpace = 0.15f;  // units beyond the two radii where easing apart starts
constexpr float kEaseRate = 4.0f;        // share of the shortfall closed per second

}  // namespace

void NavWorld::Impl::Separate(float dt) {
  const float ease = std::min(1.0f, kEaseRate * dt) * 0.5f;  // each side takes half
  std::vector<Vector3>& push = separation;
  if (push.size() < agents.size()) push.resize(agents.size());
  for (size_t i = 0; i < agents.size(); ++i) push[i] = {};
  for (size_t i = 0; i < agents.size(); ++i) {
    const dtCrowdAgent* a = CrowdAgent(agents[i]);
    if (!a || !agents[i].def.pushable) continue;
    for (size_t j = i + 1; j < agents.size(); ++j) {
      const dtCrowdAgent* b = CrowdAgent(agents[j]);
      // What the crowd chases (the heroine, not pushable) is no member of it: chasers
      // close on her to their radii, and the collision pass alone keeps them off her.
      if (!b || !agents[j].def.pushable) continue;
      const float dx = a->npos[0] - b->npos[0], dz = a->npos[2] - b->npos[2];
      const float reach = a->params.radius + b->params.radius + kPersonalSpace;
      const float d2 = dx * dx + dz * dz;
      if (d2 >= reach * reach || d2 < 1e-8f) continue;
      const float d = std::sqrt(d2);
      const float k = (reach - d) * ease / d;
      push[i] += Vector3{dx * k, 0, dz * k};
      push[j] -= Vector3{dx * k, 0, dz * k};
    }
  }
  for (size_t i = 0; i < agents.size(); ++i) {
    if (push[i].x == 0 && push[i].z == 0) continue;
    dtCrowdAgent* ag = CrowdAgent(agents[i]);
    float target[3];
    ToDt(FromDt(ag->npos) + push[i], target);
    // Along the mesh surface, so a push never leaves it or goes through a wall.
    if (ag->corridor.movePosition(target, query.get(), &filter)) dtVcopy(ag->npos, ag->corridor.getPos());
  }
}

}  // namespace engine
