#pragma once
// A built navigation mesh. Owns the Detour data; movable, not copyable.

#include <memory>
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  bool empty() const;
  int polygonCount() const;
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;
  const NavMeshSettings& settings() const;
  // The walkable surface as a triangle list (three points each), for debug drawing.
  // `blockedOnly` keeps only polygons closed by an enabled obstacle.
  std::vector<Vector3> DebugTriangles(bool blockedOnly = false) const;
  // Drops the mesh (a floor unloads).
  void Clear();

  struct Impl;
  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

class NavMeshBuilder {
 public:
  // Builds `out` from `input`, replacing what it held; on failure `out` is left empty.
  // `carveBoxes` are regions whose outline the polygons must follow exactly, so that
  // obstacles switched on later block those polygons and nothing around them. They are
  // grown by the agent radius, as walls are.
  static NavBuildReport Build(const NavBuildInput& input, const NavMeshSettings& settings, NavMesh& out,
                              const std::vector<NavBox>& carveBoxes = {});
};

}  // namespace engine
