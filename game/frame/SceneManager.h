#pragma once
// Switches between the game's scenes behind the loading screen and hands the
// new scene what it should start from. The information stays until the next
// change replaces it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/frame/MonoSingleton.h"
#include "game/frame/SceneInfo.h"

namespace pomra {

// The run a stage start asked for, as the summary reports it.
struct StageStartSummary {
  int32_t chapter = 0;
  int32_t area = 0;
  int32_t floor = 0;
  bool resume = false;  // the saved snapshot is resumed
};

class SceneManager : public MonoSingleton<SceneManager> {
  ENGINE_COMPONENT(SceneManager)
 public:
  static constexpr float FADE_DURATION = 0.3f;  // seconds, each way

  bool DontDestroy() const override { return true; }

  // `sceneInfo` may be null. Covers the screen, replaces the scene, and
  // uncovers it again unless the scene is "Stage" (the stage does that itself
  // once its first floor stands).
  void ChangeScene(const std::string& sceneName, std::shared_ptr<const SceneInfo> sceneInfo);

  // The stored information when it is a T, otherwise null.
  template <class T>
  std::shared_ptr<const T> GetSceneInfo() const {
    return std::dynamic_pointer_cast<const T>(_sceneInfo);
  }

  const std::optional<StageStartSummary>& LastStageStart() const { return _lastStageStart; }

 private:
  std::shared_ptr<const SceneInfo> _sceneInfo;
  std::optional<StageStartSummary> _lastStageStart;
};

// For the executable's summary: the active scene's name ("" before any).
std::string GameSummaryScene();
// The last stage start asked for in this run, if any.
std::optional<StageStartSummary> GameSummarySceneInfo();

}  // namespace pomra
