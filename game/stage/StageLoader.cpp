/*
 * Builds a scene name from three ids and swaps one additively loaded scene for the next. The
 * stored name says which scene is loaded and is the key for the next unload, so it is replaced
 * after the old scene has gone.
 */
#include "game/stage/StageLoader.h"

#include <cstdio>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/stage/StageObject.h"

namespace pomra {

std::string StageLoader::SceneName(int chapterId, int areaId, int stageId) {
  char name[48];
  // Ids 1, 2 and 3 give "stg001_002_003"; three ints at their longest need 39 bytes with the
  // terminator, so nothing is cut off.
  std::snprintf(name, sizeof name, SCENE_NAME, chapterId, areaId, stageId);
  return name;
}

engine::Routine StageLoader::LoadAsyncScene(int chapterId, int areaId, int stageId,
                                            std::function<void(StageObject*)> onLoaded) {
  // Named waits: g++ 12 destroys owning temporaries of co_await twice.
  if (!_currentSceneName.empty()) {
    engine::WaitForAsync unloaded{engine::Scenes::UnloadAsync(_currentSceneName)};
    co_await unloaded;
  }
  _currentSceneName = SceneName(chapterId, areaId, stageId);
  engine::WaitForAsync loaded{engine::Scenes::LoadAdditiveAsync(_currentSceneName)};
  co_await loaded;
  StageObject* found = nullptr;
  if (engine::Scene* scene = engine::World::Get().GetScene(_currentSceneName)) {
    std::vector<engine::GameObject*> roots;
    scene->GetRootGameObjects(roots);
    for (engine::GameObject* r : roots)
      if ((found = r->GetComponentInChildren<StageObject>(true))) break;
  }
  // Held as a Ref across the frame's wait: an object destroyed meanwhile reaches onLoaded as null,
  // not as a dangling pointer.
  engine::Ref<StageObject> ref = found;
  co_await engine::WaitForNextFrame{};
  if (onLoaded) onLoaded(ref.get());
}

}  // namespace pomra
