#pragma once
// Keeps sending enemies onto a boss floor while its boss lives: one at a
// time, the next only once the last one (and, for a splitter, every piece it
// split into) is gone, until every boss of the floor is down.
//
// Scene settings: _startDelayTime [1 s] before the first spawn,
// _spawnWaitTime [1 s] between one spawn being gone and the next,
// _spawnEnemyList (enemy template paths, "Prefabs/Enemy/EnemySoldier", one
// drawn per spawn from the seeded generator).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/enemy/EnemyBase.h"
#include "game/frame/IUpdateControl.h"

namespace engine {
class Template;
}

namespace pomra {

class GimmickEnemySpawn : public engine::Behaviour, public IUpdateControl {
  ENGINE_COMPONENT(GimmickEnemySpawn)
 public:
  void Serialize(engine::Archive& ar) override;
  // Loads the templates once, so a spawn repeats a prepared copy.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void RegistManager() override;
  void UnRegistManager() override;
  void OnPause() override { _isPause = true; }
  void OnResume() override { _isPause = false; }
  void OnUpdate() override;
  void OnFixedUpdate() override {}

  // The enemy spawned last, or null.
  EnemyBase* SpawnEnemy() const { return _spawnEnemy.get(); }
  // Still counting towards spawns (false once the bosses are down).
  bool IsRunning() const { return _registered; }

  float _startDelayTime = 1;
  float _spawnWaitTime = 1;
  std::vector<std::string> _spawnEnemyList;

 private:
  // The last spawn is still on the floor, itself or one of its pieces.
  bool IsSpawnActive() const;
  void Spawn();

  std::vector<std::shared_ptr<const engine::Template>> _templates;
  float _timer = 0;
  bool _isPause = false;
  bool _registered = false;
  engine::Ref<EnemyBase> _spawnEnemy;
};

}  // namespace pomra
