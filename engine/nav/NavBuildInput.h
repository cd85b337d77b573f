#pragma once
// Geometry handed to a navigation mesh build: walkable surfaces (floors) and obstacles
// (walls, boxes). Meshes are triangle lists in world space.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

namespace engine {

struct NavInputMesh {
  std::string name;  // used in error messages, e.g. the asset path
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  // Walkable meshes: triangles flatter than the slope limit become floor.
  // Obstacle meshes: never walkable; they stop agents where they stand on the floor.
  bool walkable = true;
};

class NavBuildInput {
 public:
  void AddWalkable(std::string name, std::vector<Vector3> vertices, std::vector<uint32_t> indices);
  void AddObstacle(std::string name, std::vector<Vector3> vertices, std::vector<uint32_t> indices);
  // A solid box: its surfaces are obstacles and its whole footprint is cut from the floor,
  // so no unreachable island is left inside it however tall it is.
  void AddObstacleBox(std::string name, const NavBox& box);
  // A flat rectangle floor at height y spanning [minX, maxX] x [minZ, maxZ].
  void AddFloorRect(std::string name, float minX, float minZ, float maxX, float maxZ, float y = 0);

  const std::vector<NavInputMesh>& meshes() const { return meshes_; }
  const std::vector<std::pair<std::string, NavBox>>& solidBoxes() const { return solidBoxes_; }
  bool empty() const { return meshes_.empty(); }
  void Clear() {
    meshes_.clear();
    solidBoxes_.clear();
  }

 private:
  std::vector<NavInputMesh> meshes_;
  std::vector<std::pair<std::string, NavBox>> solidBoxes_;
};

// The four ground-plane corners of a box, counter-clockwise seen from above.
void NavBoxCorners(const NavBox& box, Vector3 out[4]);

}  // namespace engine
