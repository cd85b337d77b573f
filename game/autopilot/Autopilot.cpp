/*
 * Plays the game unattended and keeps one AutopilotRun for each entry into the stage scene. Every
 * Update advances the input, handles a change of scene, then hands over to the logic for the
 * title, the stage or the home screen. OnSceneChanged opens a run on entering the stage and closes
 * it on leaving; WatchRun records the outcome in between.
 */
#include "game/autopilot/Autopilot.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/EnumNames.h"
#include "game/frame/GameDefine.h"
#include "game/frame/SceneManager.h"
#include "game/frame/TitleScene.h"
#include "game/stage/StageController.h"
#include "game/ui/kit/UILock.h"

namespace pomra {

// A limit of 0 or less means the pilot never quits by itself.
Autopilot* Autopilot::Install(int runs) {
  Autopilot* pilot = Instance();
  if (pilot) pilot->_runLimit = runs;
  return pilot;
}

// A talent held twice counts as 2, since a new map entry starts at 0.
std::map<std::string, int> Autopilot::TalentCounts() {
  std::map<std::string, int> counts;
  for (TalentType type : SaveDataManager::Data().User.GetTalentTypeList) ++counts[std::string(ToString(type))];
  return counts;
}

void Autopilot::Update() {
  _input.Step(engine::Time::unscaledDeltaTime());
  const std::string scene = GameSummaryScene();
  if (scene != _scene) {
    // Comes before the steps below, so the stage and home logic get their Enter before their first
    // Step in a new scene.
    OnSceneChanged(_scene, scene);
    _scene = scene;
  }
  if (scene == SceneName::TITLE) {
    StepTitle();
  } else if (scene == SceneName::STAGE) {
    WatchRun();
    _stage.Step(_input);
  } else if (scene == SceneName::HOME) {
    const bool done = _runLimit > 0 && static_cast<int>(_runs.size()) >= _runLimit;
    _home.Step(_input, done);
    // With the limit reached, quitting still waits until the shopping is over and the input is
    // ready.
    if (done && !_home.Shopping() && _input.Ready()) engine::Application::Quit();
  }
}

void Autopilot::OnSceneChanged(const std::string& from, const std::string& to) {
  _input.Release();
  if (from == SceneName::STAGE && _inRun) {
    AutopilotRun& run = _runs.back();
    // WatchRun saw neither Clear nor GameOver, so leaving the stage now counts as a retire.
    if (run.result == "running") run.result = "retire";
    if (run.result == "clear") {
      if (const auto* record = SaveDataManager::Data().StageClear.Get(run.chapter, run.area))
        run.rank = std::string(ToString(record->Rank));
    }
    _inRun = false;
  }
  if (to == SceneName::STAGE) {
    _stage.Enter();
    AutopilotRun run;
    if (auto start = GameSummarySceneInfo()) run.chapter = start->chapter, run.area = start->area;
    _runs.push_back(run);
    _inRun = true;
  }
  if (to == SceneName::HOME) _home.Enter();
}

void Autopilot::WatchRun() {
  // The scene can be current before its controller exists; the run is then left alone for this
  // frame.
  if (!_inRun || !StageController::HasInstance()) return;
  AutopilotRun& run = _runs.back();
  switch (StageController::Instance()->CurrentState()) {
    case StageController::State::Clear:
      run.result = "clear";
      // Stored the moment the last floor was cleared; read here, since a
      // program told to end with the run may never see the next scene.
      if (const auto* record = SaveDataManager::Data().StageClear.Get(run.chapter, run.area))
        run.rank = std::string(ToString(record->Rank));
      break;
    case StageController::State::GameOver: run.result = "gameover"; break;
    default: break;
  }
}

void Autopilot::StepTitle() {
  TitleScene* title = engine::World::Get().FindObjectOfType<TitleScene>();
  // A tap is sent only when the title accepts it, the input is ready and no UI lock is held;
  // otherwise the next Update tries again.
  if (!title || !title->AcceptsTaps() || !_input.Ready() || UILock::IsLock()) return;
  if (ButtonCommon* button = title->_titleButton.get()) _input.TapElement(button->gameObject());
}

}  // namespace pomra
