/*
 * Awake turns the path list into templates, Start sets the timer and registers with UpdateManager,
 * and OnUpdate then drives the spawning. A tick has to pass the pause, stage and last-spawn checks
 * before its time is added, so the wait counts while no spawned enemy is out. Spawn draws one
 * index that serves both the template and the path list, which is why the two must stay the same
 * length and order.
 */
#include "game/stage/GimmickEnemySpawn.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/enemy/EnemyBase.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/UpdateManager.h"
#include "game/stage/StageController.h"

namespace pomra {

void GimmickEnemySpawn::Serialize(engine::Archive& ar) {
  ar("_startDelayTime", _startDelayTime)("_spawnWaitTime", _spawnWaitTime)("_spawnEnemyList", _spawnEnemyList);
}

void GimmickEnemySpawn::Awake() {
  _templates.clear();
  for (const std::string& path : _spawnEnemyList) {
    std::shared_ptr<const engine::Template> t = ResourceManager::Load<engine::Template>(path);
    // The draw still counts this entry, so the seeded sequence does not
    // depend on which templates load; it only spawns nothing.
    if (!t) engine::Log::Error("GimmickEnemySpawn " + name() + ": _spawnEnemyList has no template " + path);
    _templates.push_back(std::move(t));
  }
}

// With a start delay of 3 and a wait of 1 the timer begins at -2 and needs 3 seconds to reach 1;
// later spawns count up from 0.
void GimmickEnemySpawn::Start() {
  // The first spawn comes _startDelayTime after counting begins.
  _timer = _spawnWaitTime - _startDelayTime;
  RegistManager();
}

void GimmickEnemySpawn::OnDestroy() { UnRegistManager(); }

void GimmickEnemySpawn::RegistManager() {
  if (_registered) return;
  UpdateManager::Instance()->Regist(this);
  _registered = true;
}

void GimmickEnemySpawn::UnRegistManager() {
  if (!_registered) return;
  _registered = false;
  // The manager may already be gone when the scene is torn down, so it is looked up only if it
  // still exists.
  if (UpdateManager::HasInstance()) UpdateManager::Instance()->UnRegist(this);
}

bool GimmickEnemySpawn::IsSpawnActive() const {
  const EnemyBase* enemy = _spawnEnemy.get();
  if (!enemy) return false;
  if (enemy->gameObject()->activeInHierarchy()) return true;
  // A splitter that died hides itself and shows its pieces: the wave lasts
  // while any of them is out.
  for (const engine::Ref<EnemyBase>& child : enemy->GetChildList())
    if (const EnemyBase* c = child.get(); c && c->gameObject()->activeInHierarchy()) return true;
  return false;
}

void GimmickEnemySpawn::OnUpdate() {
  if (_isPause) return;
  StageController* stage = StageController::HasInstance() ? StageController::Instance() : nullptr;
  if (stage && (stage->IsGoalStage() || stage->CurrentState() != StageController::State::Playing)) return;
  if (IsSpawnActive()) return;
  _timer += engine::Time::deltaTime();
  if (_timer < _spawnWaitTime) return;
  // Also true on a floor without a boss: a spawner there stops at once.
  if (stage && stage->IsEnemyBossDeath()) {
    // Reached only when a spawn is due, so after the boss's death the spawner stays registered
    // until its last enemy is gone and the wait has run out.
    UnRegistManager();
    return;
  }
  Spawn();
  // Reset even if Spawn placed nothing, so a failed draw costs a full wait instead of being
  // retried on the next tick.
  _timer = 0;
}

void GimmickEnemySpawn::Spawn() {
  // Drawn before the early returns, so a missing stage or template does not shift the seeded
  // sequence.
  const int32_t i = PomraRandom::Range(0, static_cast<int32_t>(_templates.size()));
  if (!StageController::HasInstance()) return;
  StageController* stage = StageController::Instance();
  if (i < 0 || i >= static_cast<int32_t>(_templates.size()) || !_templates[static_cast<size_t>(i)]) return;
  engine::GameObject* go = _templates[static_cast<size_t>(i)]->Instantiate(stage->GetEnemyParent());
  if (!go) return;
  EnemyBase* enemy = go->GetComponent<EnemyBase>();
  if (!enemy) {
    engine::Log::Error("GimmickEnemySpawn " + name() + ": " + _spawnEnemyList[static_cast<size_t>(i)] +
                       " is not an enemy");
    // The instance already hangs under the stage's enemy parent and would stay there if it were
    // not destroyed.
    engine::World::Get().Destroy(go);
    return;
  }
  _spawnEnemy = enemy;
  stage->CreateEnemy(enemy);
  const engine::Vector3 here = transform()->position();
  engine::Transform* t = go->transform();
  // Takes x and z from the spawner but keeps the enemy's own height.
  t->set_position({here.x, t->position().y, here.z});
}

}  // namespace pomra
