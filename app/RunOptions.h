#pragma once
// The command-line options that start and end a run: --chapter/--area/--floor,
// --until-exit, --quit-at-floor, --skills.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/player/StartSkills.h"

namespace pomra::app {

struct RunOptions {
  std::optional<int> chapter;
  std::optional<int> area;
  std::optional<int> floor;
  bool untilExit = false;
  std::optional<int> quitAtFloor;
  std::optional<std::string> skills;  // "Name:level,..." each run starts with
};

void AddRunOptions(CLI::App& cli, RunOptions& o);

// Drives the run options frame by frame.
class RunControl {
 public:
  explicit RunControl(const RunOptions& o);
  // Checks the options against the tables; false (logged) when they name no
  // playable floor or a skill the tables do not have.
  bool Validate();
  // True when the options start a run directly (instead of the first scene).
  bool StartsRun() const { return _o.chapter.has_value(); }
  void StartRun() const;
  // After each frame: true when the program should end now.
  bool AfterFrame();

 private:
  RunOptions _o;
  bool _sawStage = false;
  std::vector<StartSkill> _skills;
  const void* _skilledStage = nullptr;  // the stage whose heroine got them (one grant per run)
};

}  // namespace pomra::app
