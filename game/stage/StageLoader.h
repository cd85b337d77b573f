#pragma once
// Loads floor scenes beside "Stage", one at a time: the previous floor's
// scene goes before the next one comes.

#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace pomra {

class StageObject;

class StageLoader {
 public:
  static constexpr const char* SCENE_NAME = "stg%03d_%03d_%03d";
  static std::string SceneName(int chapterId, int areaId, int stageId);

  // A routine to await: removes the last floor scene, adds the new one, and
  // hands its StageObject (null when the scene has none) to onLoaded.
  engine::Routine LoadAsyncScene(int chapterId, int areaId, int stageId, std::function<void(StageObject*)> onLoaded);
  const std::string& CurrentSceneName() const { return _currentSceneName; }

 private:
  std::string _currentSceneName;
};

}  // namespace pomra
