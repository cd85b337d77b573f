#pragma once
// Plays the game by itself (--autopilot) for tests, benchmarks and
// balancing: taps the title once it listens, plays runs, shops at home. It
// acts only through the input a player has. With a run count it leaves the
// game once that many runs are over and the home screen has been shopped.
//
// Nothing in the game depends on this folder.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/autopilot/HomePilot.h"
#include "game/autopilot/PilotInput.h"
#include "game/autopilot/StagePilot.h"
#include "game/frame/MonoSingleton.h"

namespace pomra {

struct AutopilotRun {
  int32_t chapter = 0;
  int32_t area = 0;
  std::string result = "running";  // "clear", "gameover", "retire" or "running"
  std::string rank;                // the area's stored rank after a clear ("S".."C"), else empty
};

class Autopilot : public MonoSingleton<Autopilot> {
  ENGINE_COMPONENT(Autopilot)
 public:
  bool DontDestroy() const override { return true; }

  // Starts the pilot; `runs` > 0 quits after that many runs.
  static Autopilot* Install(int runs);

  void Update() override;

  const std::vector<AutopilotRun>& Runs() const { return _runs; }
  // Talent type name -> how many cells of it are owned.
  static std::map<std::string, int> TalentCounts();

 private:
  void OnSceneChanged(const std::string& from, const std::string& to);
  void WatchRun();
  void StepTitle();

  PilotInput _input;
  StagePilot _stage;
  HomePilot _home;
  std::string _scene;
  std::vector<AutopilotRun> _runs;
  int _runLimit = 0;
  bool _inRun = false;
};

}  // namespace pomra
