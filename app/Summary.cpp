/*
 * Gathers where a run stands into one JSON text and boils the game's state down to a hash.
 * MakeSummary copies values from the scene, the autopilot and the stage run into plain structs,
 * whose Serialize methods decide which keys appear. MakeStateHash fills the summary's own field
 * and can also be called alone. Both read live global state, so call them while the world still
 * holds the run.
 */
#include "app/Summary.h"

#include <cstdio>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "app/RunHash.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "game/autopilot/Autopilot.h"
#include "game/frame/GameComponents.h"
#include "game/frame/SceneManager.h"
#include "game/stage/StageRunSummary.h"

namespace pomra::app {

namespace {
struct SceneInfoSummary {
  int32_t chapter = 0;
  int32_t area = 0;
  int32_t floor = 0;
  bool resume = false;
  void Serialize(engine::Archive& ar) { ar("chapter", chapter)("area", area)("floor", floor)("resume", resume); }
};

struct RunSummary {
  int32_t chapter = 0;
  int32_t area = 0;
  std::string result;
  std::string rank;
  void Serialize(engine::Archive& ar) { ar("chapter", chapter)("area", area)("result", result)("rank", rank); }
};

struct Summary {
  int64_t frames = 0;
  std::string scene;
  std::string stateHash;
  std::vector<SceneInfoSummary> sceneInfo;  // empty, or the last stage start
  bool autopilot = false;
  std::vector<RunSummary> runs;       // with the autopilot: every run it played
  std::map<std::string, int> talents;  // with the autopilot: talent type -> cells owned
  std::optional<StageRunSummary> run;  // once a stage ran: where the last run stands
  // Parts that do not apply are left out rather than written empty, so a reader must expect
  // missing keys. The run's fields sit beside frames and scene, not in an object of their own.
  // Anything added after the early return appears only once a stage has run.
  void Serialize(engine::Archive& ar) {
    ar("frames", frames)("scene", scene)("stateHash", stateHash);
    if (!sceneInfo.empty()) ar("sceneInfo", sceneInfo.front());
    if (autopilot) ar("runs", runs)("talents", talents);
    if (!run) return;
    StageRunSummary& r = *run;
    ar("result", r.result)("chapter", r.chapter)("area", r.area)("floor", r.floor)("floorsCleared", r.floorsCleared)(
        "rank", r.rank)("clearTime", r.clearTime)("totalDamage", r.totalDamage)("gold", r.gold)("runGold", r.runGold)(
        "level", r.level)("hp", r.hp)("maxHp", r.maxHp)("kills", r.kills)("skills", r.skills)("offers", r.offers);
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
  if (Autopilot::HasInstance()) {
    s.autopilot = true;
    for (const AutopilotRun& r : Autopilot::Instance()->Runs()) s.runs.push_back({r.chapter, r.area, r.result, r.rank});
    s.talents = Autopilot::TalentCounts();
  }
  if (const StageRunSummary& run = CurrentStageRunSummary(); run.started) s.run = run;
  s.stateHash = MakeStateHash();
  return engine::WriteJson(s);
}

std::string MakeStateHash() {
  uint64_t h = GameStateHash(engine::World::Get().StateHash());
  // The heroine counts only once a stage run has started; before that the hash rests on the world
  // and game state alone.
  if (const StageRunSummary& run = CurrentStageRunSummary(); run.started) h = MixHeroineIntoHash(h, run);
  // Sixteen digits and the closing zero. The padding keeps the width fixed: 255 becomes
  // 00000000000000ff.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

}  // namespace pomra::app
