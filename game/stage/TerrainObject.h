#pragma once
// The root of a terrain scene: the floor's ground, walls and goal, shared by
// floors that name it. Objects used only when its lighting was prepared are
// hidden at run time.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/stage/GoalObject.h"  // a Ref<T> member needs T complete

namespace pomra {

class TerrainObject : public engine::Behaviour {
  ENGINE_COMPONENT(TerrainObject)
 public:
  void Serialize(engine::Archive& ar) override;

  engine::Ref<GoalObject> _goal;
  engine::Ref<engine::GameObject> _floorForBake;
  std::vector<std::string> _runtimeTemplates;  // resource paths made under the floor at run time
  engine::Ref<engine::GameObject> _bakeLight;
};

}  // namespace pomra
