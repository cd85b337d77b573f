/*
 * Stores the scene information before the fade begins and loads the scene from the fade's
 * callback, so the new scene can already read it through GetSceneInfo. The free functions at the
 * end only report state.
 */
#include "game/frame/SceneManager.h"

#include "engine/core/Scenes.h"
#include "game/frame/GameDefine.h"
#include "game/stage/StageSceneInfo.h"
#include "game/ui/kit/CommonUI.h"

namespace pomra {

void SceneManager::ChangeScene(const std::string& sceneName, std::shared_ptr<const SceneInfo> sceneInfo) {
  _sceneInfo = std::move(sceneInfo);
  // Other information, or null, leaves the last stage start as it was.
  if (auto stage = GetSceneInfo<StageSceneInfo>())
    _lastStageStart = StageStartSummary{stage->Chapter(), stage->Area(), stage->Floor(), stage->IsPause()};
  CommonUI::Instance()->PlayFade(
      true,
      [sceneName] {
        engine::Scenes::Load(sceneName);
        if (sceneName != SceneName::STAGE && CommonUI::HasInstance())
          CommonUI::Instance()->PlayFade(false, nullptr, FADE_DURATION, LoadingType::Loading);
      },
      FADE_DURATION, LoadingType::Loading);
}

std::string GameSummaryScene() {
  engine::Scene* scene = engine::World::Get().activeScene();
  return scene ? scene->name() : std::string();
}

std::optional<StageStartSummary> GameSummarySceneInfo() {
  // Asked first because Instance() would create a manager just to answer.
  if (!SceneManager::HasInstance()) return std::nullopt;
  return SceneManager::Instance()->LastStageStart();
}

}  // namespace pomra
