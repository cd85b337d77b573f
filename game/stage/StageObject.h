#pragma once
// The root of a floor scene: where the heroine starts, the parent of the
// placed enemies, the goal, and the terrain scene the floor stands on.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
// Ref<T> members need T complete.
#include "game/stage/GoalObject.h"
#include "game/stage/TerrainObject.h"

namespace pomra {

class EnemyBase;

class StageObject : public engine::Behaviour {
  ENGINE_COMPONENT(StageObject)
 public:
  static constexpr const char* FLOOR_LIGHT_PATH = "FloorLights/FloorLight%03d";

  void Serialize(engine::Archive& ar) override;

  // Loads the terrain scene beside the floor; onComplete runs once it stands.
  void Load(int chapterId, std::function<void()> onComplete);
  // Removes the terrain scene; onComplete runs once it is gone.
  void UnLoad(std::function<void()> onComplete);

  // For every direct child of the enemy root, in child order, its enemy
  // (null for a child that is none).
  void GetEnemys(std::vector<EnemyBase*>& out) const;

  engine::Transform* EnemyRoot() const;
  engine::Transform* PlayerStartPos() const;
  engine::GameObject* Terrain() const { return _terrain.get(); }
  GoalObject* Goal() const;
  engine::GameObject* Light() const { return _light.get(); }
  const std::string& TerrainName() const { return _terrainName; }

  std::string _terrainName;
  engine::Ref<engine::GameObject> _terrain;
  engine::Ref<engine::GameObject> _light;
  engine::Ref<GoalObject> _goal;
  engine::Ref<engine::GameObject> _playerPosition;
  engine::Ref<engine::GameObject> _enemyRoot;

 private:
  engine::Routine LoadTerrain(std::function<void()> onComplete);
  engine::Routine UnLoadTerrain(std::function<void()> onComplete);

  engine::Ref<TerrainObject> _terrainInstance;
  bool _terrainLoaded = false;
};

}  // namespace pomra
