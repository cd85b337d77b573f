#include "app/Summary.h"

#include <cstdio>

#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "game/frame/GameComponents.h"
#include "game/frame/SceneManager.h"

namespace pomra::app {

namespace {
struct SceneInfoSummary {
  int32_t chapter = 0;
  int32_t area = 0;
  int32_t floor = 0;
  bool resume = false;
  void Serialize(engine::Archive& ar) { ar("chapter", chapter)("area", area)("floor", floor)("resume", resume); }
};

struct Summary {
  int64_t frames = 0;
  std::string scene;
  std::string stateHash;
  std::vector<SceneInfoSummary> sceneInfo;  // empty, or the last stage start
  void Serialize(engine::Archive& ar) {
    ar("frames", frames)("scene", scene)("stateHash", stateHash);
    if (sceneInfo.empty()) return;
    ar("sceneInfo", sceneInfo.front());
  }
};
}  // namespace

std::string MakeSummary(int64_t frames) {
  Summary s;
  s.frames = frames;
  engine::World& w = engine::World::Get();
  s.scene = GameSummaryScene();
  if (s.scene.empty()) s.scene = w.activeScene() ? w.activeScene()->name() : "";
  if (auto info = GameSummarySceneInfo()) s.sceneInfo.push_back({info->chapter, info->area, info->floor, info->resume});
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(GameStateHash(w.StateHash())));
  s.stateHash = hex;
  return engine::WriteJson(s);
}

}  // namespace pomra::app
