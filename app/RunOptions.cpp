/*
 * Declares the options that start and end a run and carries them out. RunControl works on its own
 * copy of the parsed options: Validate checks them against the master tables, StartRun changes to
 * the stage scene, and AfterFrame watches the stage each frame to grant the start skills and to
 * say when the program should end. Validate has to run before AfterFrame, since it alone fills
 * _skills.
 */
#include "app/RunOptions.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/GameDefine.h"
#include "game/frame/SceneManager.h"
#include "game/player/PlayerController.h"
#include "game/stage/StageController.h"
#include "game/stage/StageSceneInfo.h"

namespace pomra::app {

void AddRunOptions(CLI::App& cli, RunOptions& o) {
  auto* chapter = cli.add_option("--chapter", o.chapter, "start a run of chapter C directly (with --area)");
  auto* area = cli.add_option("--area", o.area, "the area of the run to start");
  cli.add_option("--floor", o.floor, "the floor to start at (default 1)")->needs(chapter);
  // Chapter and area need each other, so code that finds a chapter may read the area without
  // testing it. --floor gets both by needing the chapter.
  chapter->needs(area);
  area->needs(chapter);
  cli.add_flag("--until-exit", o.untilExit, "end the program once the run has left the stage");
  cli.add_option("--quit-at-floor", o.quitAtFloor,
                 "quit (pause, then quit, as a phone does) right after floor F's first playing frame");
  cli.add_option("--skills", o.skills,
                 "each run starts with these skills, as if drawn: Name:level,... (names as in MasterSkill)");
}

RunControl::RunControl(const RunOptions& o) : _o(o) {}

bool RunControl::Validate() {
  // Comes before the early return below, because start skills also apply to runs begun without
  // --chapter.
  if (_o.skills) {
    std::string error;
    auto skills = ParseStartSkills(*_o.skills, MasterDataManager::Instance()->skill, error);
    if (!skills) {
      engine::Log::Error(error);
      return false;
    }
    _skills = std::move(*skills);
  }
  if (!_o.chapter) return true;
  const MasterStage& stage = MasterDataManager::Instance()->stage;
  const int floors = stage.GetMaxFloorNum(*_o.chapter, *_o.area);
  if (floors == 0) {
    engine::Log::Error("--chapter " + std::to_string(*_o.chapter) + " --area " + std::to_string(*_o.area) +
                       ": MasterStage has no such area");
    return false;
  }
  const int floor = _o.floor.value_or(1);
  if (!stage.Get(*_o.chapter, *_o.area, floor)) {
    engine::Log::Error("--floor " + std::to_string(floor) + ": the area has floors 1 to " + std::to_string(floors));
    return false;
  }
  return true;
}

// Reads chapter and area unchecked, so call it only when StartsRun is true.
void RunControl::StartRun() const {
  SceneManager::Instance()->ChangeScene(
      SceneName::STAGE, std::make_shared<StageSceneInfo>(*_o.chapter, *_o.area, _o.floor.value_or(1)));
}

bool RunControl::AfterFrame() {
  const bool inStage = StageController::HasInstance();
  if (inStage) _sawStage = true;
  if (inStage && !_skills.empty()) {
    // Once a run plays: a resumed run already has what it had.
    StageController* s = StageController::Instance();
    PlayerController* player = s->GetPlayerController();
    if (s != _skilledStage && player && s->CurrentState() == StageController::State::Playing) {
      // Marked before the resume test, so a resumed stage is looked at once and then left alone,
      // like one that got its skills.
      _skilledStage = s;
      const auto start = GameSummarySceneInfo();
      if (!(start && start->resume)) GrantStartSkills(*player, _skills);
    }
  }
  if (_o.quitAtFloor && inStage) {
    StageController* s = StageController::Instance();
    if (s->CurrentState() == StageController::State::Playing && StageController::Floor() == *_o.quitAtFloor) {
      // As a phone leaves an app: sent to the background first, then closed.
      engine::Application::Pause(true);
      return true;
    }
  }
  // Without _sawStage, the frames before the stage first exists would count as having left it.
  if (_o.untilExit && _sawStage && !inStage) return true;
  return false;
}

}  // namespace pomra::app
