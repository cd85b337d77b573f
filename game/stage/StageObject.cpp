/*
 * Joins a floor scene to the terrain scene it names and takes that terrain away again. Load
 * returns before the terrain stands: it starts LoadTerrain as a routine and makes the floor light
 * itself, so callers must wait for onComplete before they use the goal or the ground. LoadTerrain
 * puts the terrain's goal in place of the floor's own, and _terrainLoaded tells UnLoad whether
 * there is a scene to remove.
 */
#include "game/stage/StageObject.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Utils.h"
#include "game/stage/GoalObject.h"
#include "game/stage/StageEnemyLink.h"
#include "game/stage/TerrainObject.h"

namespace pomra {

void StageObject::Serialize(engine::Archive& ar) {
  ar("_terrainName", _terrainName)("_terrain", _terrain)("_light", _light)("_goal", _goal)(
      "_playerPosition", _playerPosition)("_enemyRoot", _enemyRoot);
}

engine::Transform* StageObject::EnemyRoot() const {
  engine::GameObject* g = _enemyRoot.get();
  return g ? g->transform() : nullptr;
}

// Falls back to this object's own transform, so LoadFloorRoutine can use the result without a null
// check.
engine::Transform* StageObject::PlayerStartPos() const {
  engine::GameObject* g = _playerPosition.get();
  return g ? g->transform() : transform();
}

GoalObject* StageObject::Goal() const { return _goal.get(); }

void StageObject::GetEnemys(std::vector<EnemyBase*>& out) const {
  out.clear();
  engine::Transform* root = EnemyRoot();
  if (!root) return;
  for (engine::Transform* child : root->children()) out.push_back(StageEnemyLink::EnemyOf(child->gameObject()));
}

void StageObject::Load(int chapterId, std::function<void()> onComplete) {
  engine::Routines::Start(this, LoadTerrain(std::move(onComplete)));
  if (engine::GameObject* l = _light.get()) l->SetActive(false);
  char path[64];
  std::snprintf(path, sizeof path, FLOOR_LIGHT_PATH, Utils::GetResourceChapterID(chapterId));
  if (auto tmpl = ResourceManager::Load<engine::Template>(path))
    tmpl->Instantiate(transform());
  else
    engine::Log::Warning(std::string("no floor light '") + path + "'");
}

engine::Routine StageObject::LoadTerrain(std::function<void()> onComplete) {
  // A floor that names no terrain completes without a wait and leaves _terrainLoaded false, so a
  // later UnLoad also completes at once.
  if (_terrainName.empty()) {
    if (onComplete) onComplete();
    co_return;
  }
  // Named waits: g++ 12 destroys owning temporaries of co_await twice.
  engine::WaitForAsync loaded{engine::Scenes::LoadAdditiveAsync(_terrainName)};
  co_await loaded;
  // Set before the search below, so a scene that turns out to have no TerrainObject is still
  // unloaded later.
  _terrainLoaded = true;
  TerrainObject* terrain = nullptr;
  if (engine::Scene* scene = engine::World::Get().GetScene(_terrainName)) {
    std::vector<engine::GameObject*> roots;
    scene->GetRootGameObjects(roots);
    for (engine::GameObject* r : roots)
      if ((terrain = r->GetComponentInChildren<TerrainObject>(true))) break;
  }
  if (!terrain) engine::Log::Error("terrain scene '" + _terrainName + "' has no TerrainObject");
  _terrainInstance = terrain;
  if (engine::GameObject* t = _terrain.get()) t->SetActive(false);
  if (terrain) {
    // The floor's own goal is switched off before the next line overwrites the reference to it. If
    // the terrain has no goal, Goal() returns null from then on.
    if (GoalObject* goal = _goal.get()) goal->gameObject()->SetActive(false);
    _goal = terrain->_goal.get();
    if (engine::GameObject* bake = terrain->_floorForBake.get()) bake->SetActive(false);
    for (const std::string& path : terrain->_runtimeTemplates) {
      if (auto tmpl = ResourceManager::Load<engine::Template>(path))
        tmpl->Instantiate(transform());
      else
        engine::Log::Error("terrain '" + _terrainName + "': no runtime template '" + path + "'");
    }
    if (engine::GameObject* light = terrain->_bakeLight.get()) light->SetActive(false);
  }
  // Reached even when no TerrainObject was found; LoadFloorRoutine waits on this call with no
  // other way out.
  if (onComplete) onComplete();
}

void StageObject::UnLoad(std::function<void()> onComplete) {
  if (!_terrainLoaded) {
    if (onComplete) onComplete();
    return;
  }
  engine::Routines::Start(this, UnLoadTerrain(std::move(onComplete)));
}

engine::Routine StageObject::UnLoadTerrain(std::function<void()> onComplete) {
  // Cleared before the wait, so a second UnLoad during it does not start another unload of the
  // same scene.
  _terrainLoaded = false;
  engine::WaitForAsync unloaded{engine::Scenes::UnloadAsync(_terrainName)};
  co_await unloaded;
  if (onComplete) onComplete();
}

}  // namespace pomra
