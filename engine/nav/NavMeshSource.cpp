#include "engine/nav/NavMeshSource.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/nav/NavSystem.h"

namespace engine {

NavMeshSource::~NavMeshSource() {
  if (_registered)
    if (NavSystem* sys = NavSystem::Get()) sys->RemoveSource(this);
}

void NavMeshSource::Serialize(Archive& ar) {
  ar("role", role)("center", center)("size", size);
  if (ar.IsReading() && role != "walkable" && role != "obstacle")
    ar.Fail("role must be \"walkable\" or \"obstacle\", not \"" + role + "\"");
}

void NavMeshSource::OnEnable() {
  if (NavSystem* sys = NavSystem::Get()) {
    sys->AddSource(this);
    _registered = true;
  }
}

void NavMeshSource::OnDisable() {
  if (!_registered) return;
  _registered = false;
  if (NavSystem* sys = NavSystem::Get()) sys->RemoveSource(this);
}

void NavMeshSource::AppendTo(NavBuildInput& input) const {
  const Transform* t = transform();
  const std::string label = gameObject()->name() + " (NavMeshSource)";
  if (isObstacle()) {
    // Obstacles stand upright: keep the turn about y, scale the box by the object's scale.
    NavBox box;
    box.center = t->TransformPoint(center);
    const Vector3 s = t->lossyScale();
    box.halfExtents = Vector3(std::fabs(size.x * s.x), std::fabs(size.y * s.y), std::fabs(size.z * s.z)) * 0.5f;
    box.yaw = t->eulerAngles().y;
    input.AddObstacleBox(label, box);
    return;
  }
  // Floors: the top face, posed fully (a tilted ramp stays a ramp).
  const Vector3 h = size * 0.5f;
  const float top = center.y + h.y;
  std::vector<Vector3> v{
      t->TransformPoint({center.x - h.x, top, center.z - h.z}),
      t->TransformPoint({center.x - h.x, top, center.z + h.z}),
      t->TransformPoint({center.x + h.x, top, center.z + h.z}),
      t->TransformPoint({center.x + h.x, top, center.z - h.z}),
  };
  // Wound so the face looks up whatever the mirroring of the scale.
  const Vector3 n = Vector3::Cross(v[1] - v[0], v[2] - v[0]);
  std::vector<uint32_t> idx =
      n.y >= 0 ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
  input.AddWalkable(label, std::move(v), std::move(idx));
}

}  // namespace engine
