#pragma once
// Marks an object as floor or obstacle for the navigation mesh, with its own box in the
// object's local space (so a floor or wall template carries one beside its collider).
// A walkable box contributes its top face; an obstacle box is cut from the floor whole.
// Sources are read when the mesh is built (after a source appears or disappears);
// moving one or changing its box later takes effect only with NavSystem::MarkMeshStale().

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavBuildInput.h"

namespace engine {

class NavMeshSource final : public Behaviour {
  ENGINE_COMPONENT(NavMeshSource)

 public:
  ~NavMeshSource() override;

  std::string role = "walkable";  // "walkable" or "obstacle"
  Vector3 center;                 // local units
  Vector3 size = Vector3::one();  // local units, full extents

  bool isObstacle() const { return role == "obstacle"; }
  // Adds this source, posed by its transform now, to a build.
  void AppendTo(NavBuildInput& input) const;

  void Serialize(Archive& ar) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _registered = false;
};

}  // namespace engine
