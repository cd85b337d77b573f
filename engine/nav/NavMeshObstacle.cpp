/*
 * Keeps one obstacle slot in the navigation world from the first enable until destruction.
 * Disabling only switches the slot off, and the next enable reuses the same id after passing on a
 * box that changed meanwhile. Release gives the slot back. Calls that need the NavSystem first
 * check that it exists.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/nav/NavSystem.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() { Release(); }

void NavMeshObstacle::Serialize(Archive& ar) { ar("center", center)("size", size); }

NavBox NavMeshObstacle::WorldBox() const {
  const Transform* t = transform();
  NavBox box;
  box.center = t->TransformPoint(center);
  const Vector3 s = t->lossyScale();
  // Absolute values keep the extents from going negative under a mirrored scale; 0.5 turns full
  // size into half extents.
  box.halfExtents = Vector3(std::fabs(size.x * s.x), std::fabs(size.y * s.y), std::fabs(size.z * s.z)) * 0.5f;
  box.yaw = t->eulerAngles().y;
  return box;
}

bool NavMeshObstacle::isBlocking() const {
  NavSystem* sys = NavSystem::Get();
  return sys && _id.valid() && sys->world().isObstacleEnabled(_id);
}

void NavMeshObstacle::OnEnable() {
  NavSystem* sys = NavSystem::Get();
  if (!sys) return;
  const NavBox box = WorldBox();
  if (!_id.valid()) {
    _id = sys->world().AddObstacle(box, true);
  } else {
    // Moved while switched off: follow the object (closes whole polygons until a rebuild).
    if (!(box.center == _box.center) || !(box.halfExtents == _box.halfExtents) || box.yaw != _box.yaw)
      sys->world().SetObstacleBox(_id, box);
    sys->world().SetObstacleEnabled(_id, true);
  }
  _box = box;
}

void NavMeshObstacle::OnDisable() {
  if (NavSystem* sys = NavSystem::Get(); sys && _id.valid()) sys->world().SetObstacleEnabled(_id, false);
}

void NavMeshObstacle::Release() {
  if (!_id.valid()) return;
  if (NavSystem* sys = NavSystem::Get()) sys->world().RemoveObstacle(_id);
  _id = {};
}

}  // namespace engine
