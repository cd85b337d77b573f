/*
 * Reads size and pose off an enemy's drawn model and turns them into the disc that the dodging
 * keeps clear of. LookOf walks through every vertex of the meshes, so its result is meant to be
 * kept by the caller and passed on, while IsWindingUp asks the animator afresh each time.
 * BodyThreat combines both with position, motion and facing.
 */
#include "game/autopilot/StagePilotBodies.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/model/ModelData.h"
#include "engine/render/MeshRenderer.h"

namespace pomra {

PilotBodyLook LookOf(const engine::GameObject* body) {
  PilotBodyLook look;
  if (!body) return look;
  std::vector<engine::MeshRenderer*> renderers;
  body->GetComponentsInChildren(renderers, false);
  float tallest = 0;
  for (const engine::MeshRenderer* r : renderers) {
    const engine::MeshData* mesh = r->meshData();
    if (!mesh || mesh->positions.empty()) continue;
    float low = mesh->positions[0].y, high = low;
    for (const engine::Vector3& p : mesh->positions) low = std::min(low, p.y), high = std::max(high, p.y);
    // Heights are taken in the mesh's own space and then scaled, so a mesh 2 high at scale 0.5
    // counts as 1. The absolute value keeps a mirrored body from getting a negative height.
    tallest = std::max(tallest, (high - low) * std::fabs(r->transform()->lossyScale().y));
  }
  // A body without any mesh to measure keeps the default height.
  if (tallest > 0) look.height = tallest;
  look.pose = body->GetComponentInChildren<engine::Animator>();
  return look;
}

bool IsWindingUp(const PilotBodyLook& look) {
  if (!look.pose) return false;
  const auto state = look.pose->GetCurrentAnimatorStateInfo();
  // A negative index means no state to read. The first six letters decide, so Attack01 counts and
  // Idle01 does not.
  return state.stateIndex >= 0 && state.name.substr(0, 6) == "Attack";
}

PilotThreat BodyThreat(engine::Vector3 position, engine::Vector3 velocity, engine::Vector3 facing, float height,
                       bool windingUp) {
  // Small bodies count as standard size. One 3.45 tall has size 3: its touch reaches 1.6 * 1.5 =
  // 2.4, its swing 1.6 * 3 = 4.8.
  const float size = std::max(1.0f, height / PilotBodyReach::STANDARD_HEIGHT);
  // Its touch grows with its girth, about half as fast as its swing; a big
  // body ringed by its full swing all the time would keep her running
  // instead of shooting.
  float radius = PilotBodyReach::RADIUS * std::max(1.0f, 0.5f * size);
  engine::Vector3 centre{position.x, 0, position.z};
  const float f = std::hypot(facing.x, facing.z);
  if (windingUp) {
    radius = PilotBodyReach::RADIUS * size;
    if (f > 1e-4f) {
      // Dividing by the facing's floor length makes the shift independent of tilt: a reach of 4.8
      // moves the centre 1.44 ahead.
      const float lead = PilotBodyReach::WIND_UP_LEAD * radius / f;
      centre = {centre.x + facing.x * lead, 0, centre.z + facing.z * lead};
    }
  }
  return {centre, {velocity.x, 0, velocity.z}, radius, PilotBodyReach::KEEP_AWAY};
}

}  // namespace pomra
