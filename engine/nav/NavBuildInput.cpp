#include "engine/nav/NavBuildInput.h"

#include <cmath>

namespace engine {

void NavBuildInput::AddWalkable(std::string name, std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  meshes_.push_back({std::move(name), std::move(vertices), std::move(indices), true});
}

void NavBuildInput::AddObstacle(std::string name, std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  meshes_.push_back({std::move(name), std::move(vertices), std::move(indices), false});
}

void NavBoxCorners(const NavBox& box, Vector3 out[4]) {
  const float rad = box.yaw * Mathf::Deg2Rad;
  // Same turn as Quaternion::Euler(0, yaw, 0): local +z goes to (sin, 0, cos).
  const Vector3 ax{std::cos(rad), 0, -std::sin(rad)};
  const Vector3 az{std::sin(rad), 0, std::cos(rad)};
  const Vector3 ex = ax * box.halfExtents.x, ez = az * box.halfExtents.z;
  const Vector3 c{box.center.x, box.center.y - box.halfExtents.y, box.center.z};
  out[0] = c - ex - ez;
  out[1] = c - ex + ez;
  out[2] = c + ex + ez;
  out[3] = c + ex - ez;
}

void NavBuildInput::AddObstacleBox(std::string name, const NavBox& box) {
  Vector3 base[4];
  NavBoxCorners(box, base);
  std::vector<Vector3> v;
  const Vector3 up{0, box.halfExtents.y * 2, 0};
  for (auto& p : base) v.push_back(p);
  for (auto& p : base) v.push_back(p + up);
  // Sides and top; the bottom lies on the floor and adds nothing.
  std::vector<uint32_t> idx = {4, 5, 6, 4, 6, 7};
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t j = (i + 1) % 4;
    idx.insert(idx.end(), {i, j, j + 4, i, j + 4, i + 4});
  }
  solidBoxes_.emplace_back(name, box);
  AddObstacle(std::move(name), std::move(v), std::move(idx));
}

void NavBuildInput::AddFloorRect(std::string name, float minX, float minZ, float maxX, float maxZ, float y) {
  // Wound so the face points up in the left-handed y-up frame used by Recast as well.
  AddWalkable(std::move(name), {{minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}},
              {0, 1, 2, 0, 2, 3});
}

}  // namespace engine
