#pragma once
// A box that closes the navigation mesh under it while the component is enabled and its
// object active (a fence across a goal), by flagging polygons: no rebuild.

#include "engine/core/Behaviour.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavMeshObstacle final : public Behaviour {
  ENGINE_COMPONENT(NavMeshObstacle)

 public:
  ~NavMeshObstacle() override;

  Vector3 center;                 // local units
  Vector3 size = Vector3::one();  // local units, full extents

  // The box in world space as the transform places it now.
  NavBox WorldBox() const;
  bool isBlocking() const;

  void Serialize(Archive& ar) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Release();
  NavObstacleId _id;
  NavBox _box;  // as last handed to the world
};

}  // namespace engine
