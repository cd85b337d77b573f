#pragma once
// The command-line options that start and end a run: --chapter/--area/--floor,
// --until-exit, --quit-at-floor.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>

namespace pomra::app {

struct RunOptions {
  std::optional<int> chapter;
  std::optional<int> area;
  std::optional<int> floor;
  bool untilExit = false;
  std::optional<int> quitAtFloor;
};

void AddRunOptions(CLI::App& cli, RunOptions& o);

// Drives the run options frame by frame.
class RunControl {
 public:
  explicit RunControl(const RunOptions& o);
  // Checks the options against the tables; false (logged) when they name no
  // playable floor.
  bool Validate() const;
  // True when the options start a run directly (instead of the first scene).
  bool StartsRun() const { return _o.chapter.has_value(); }
  void StartRun() const;
  // After each frame: true when the program should end now.
  bool AfterFrame();

 private:
  RunOptions _o;
  bool _sawStage = false;
};

}  // namespace pomra::app
