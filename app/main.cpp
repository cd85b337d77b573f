// pomra: the game's executable. Windowed by default; --headless runs the
// simulated clock with no window, GPU or sound device.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "app/AppOptions.h"
#include "app/EngineSetup.h"
#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/ReplayFile.h"
#include "app/RunOptions.h"
#include "app/Resolution.h"
#include "app/StartChecks.h"
#include "app/Summary.h"
#include "app/folders/ProgramFolders.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/autopilot/Autopilot.h"
#include "game/ads/AdService.h"
#include "game/data/AssetChecker.h"
#include "game/frame/GameInitialize.h"
#include "game/frame/Utils.h"
#include "game/stage/StageController.h"

namespace fs = std::filesystem;


// Runs in a fixed order: options, replay, folder checks, save folder, seeds, engine, game data,
// first scene, frame loop, summary, teardown. Later steps read what earlier ones set, so moving
// one needs care. Exit code 2 means the options or the files they name cannot be used; 1 means the
// engine, the master tables or the summary file failed. A replay ends with the code CheckReplayEnd
// gives.
int main(int argc, char** argv) {
  pomra::app::AppOptions o;
  CLI::App cli{"pomra: a 3D action game for phones, in portrait."};
  cli.add_flag("--headless", o.headless, "no window, GPU or sound device; simulated clock");
  // Read as text: the option parser would wrap a number past 64 bits (a
  // --frames past them would then run without end).
  std::string framesText;
  // The check does the reading too: ParseFrames stores the number in o.frames and returns an empty
  // string, which the parser takes as valid. Without the option the check does not run and
  // o.frames keeps its default.
  cli.add_option("--frames", framesText, "stop after N frames")
      ->check([&o](const std::string& text) { return pomra::app::ParseFrames(text, o.frames); });
  std::string seedText;
  cli.add_option("--seed", seedText, "use N wherever the game seeds from the clock")
      ->check([&o](const std::string& text) { return pomra::app::ParseSeed(text, o.seed); });
  cli.add_option("--data-dir", o.dataDir, "folder for the save data and preferences");
  cli.add_option("--log-file", o.logFile, "also write the log to FILE");
  cli.add_option("--summary", o.summary, "on exit, write a JSON summary to FILE (- for stdout)");
  cli.add_option("--assets", o.assets, "the assets folder (default: found beside the executable)");
  cli.add_option("--generated", o.generated, "the folder of generated art and sound");
  cli.add_option("--scene", o.firstScene, "the first scene (default Title)");
  cli.add_option("--screenshot", o.screenshotDir, "render offscreen on the simulated clock, writing PNG frames to DIR");
  cli.add_option("--screenshot-every", o.screenshotEvery, "with --screenshot: every Nth frame (default 1)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--input", o.inputFile, "scripted input: one JSON object per line (tap, drag, stick, key)");
  cli.add_flag("--autopilot", o.autopilot, "the game plays itself through the player's own input");
  cli.add_option("--runs", o.runs, "with --autopilot: quit after N runs, back on the home screen")
      ->check(CLI::PositiveNumber);
  cli.add_option("--ads", o.ads, "fix every video's outcome: finished, skipped, failed, or none (never ready)")
      ->check(CLI::IsMember({"finished", "skipped", "failed", "none"}));
  bool verbose = false;
  cli.add_flag("--verbose", verbose, "also log routine start-up and diagnosis lines (debug level)");
  // Throwing here lets the parser report a bad size like any other option error, before anything
  // has been opened.
  cli.add_option_function<std::string>(
         "--resolution",
         [&o](const std::string& text) {
           if (std::string why = pomra::app::ParseResolution(text, o.resolution); !why.empty())
             throw CLI::ValidationError("--resolution", why);
         },
         "draw every frame at WIDTHxHEIGHT or a width (540x960, 1080x1920, 540), any scene")
      ->type_name("SIZE");
  cli.add_option("--record", o.recordFile, "write the seeds, options, frame steps and input to FILE, to replay the run")
      ->type_name("FILE");
  cli.add_option("--replay", o.replayFile, "play a recording back headless, to the same end and summary")
      ->type_name("FILE");
  cli.add_flag("--uneven-frames", o.unevenFrames, "with --headless: frame steps that vary as a window's do");
  cli.add_flag("--check-assets", o.checkAssets, "load every asset, check cross-references, print a line per table");
  pomra::app::RunOptions run;
  pomra::app::AddRunOptions(cli, run);
  cli.set_version_flag("--version", "pomra " POMRA_VERSION);
  // Returns from main by itself on a bad option, and also after --help or --version has printed
  // its text.
  CLI11_PARSE(cli, argc, argv);

  if (verbose) engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
  if (!o.logFile.empty()) engine::Log::OpenFile(o.logFile);
  std::optional<pomra::app::ReplayFile> replay;
  if (!o.replayFile.empty()) {
    std::string problem = pomra::app::ReplayConflicts(cli);
    pomra::app::ReplayLoad load;
    // A conflict between options skips the loading, so the first problem found is the one printed.
    if (problem.empty()) load = pomra::app::LoadReplay(o.replayFile);
    if (problem.empty() && !load.file) problem = load.error;
    if (!problem.empty()) {
      std::cerr << "pomra: " << problem << "\n";
      return 2;
    }
    replay = std::move(load.file);
    // The recorded start is applied before the folders, seeds and engine setup below read o and
    // run, so they work from the recording's options.
    pomra::app::ApplyRecordStart(replay->start, o, run);
    if (std::string note = pomra::app::OtherBuildNote(replay->version); !note.empty())
      engine::Log::Warning(note + ": it may go another way");
  }
  if (o.unevenFrames && !o.headless) {
    std::cerr << "pomra: --uneven-frames needs --headless (a window's frames are uneven of themselves)\n";
    return 2;
  }
  const std::string assets = pomra::app::FindAssets(o.assets, argv[0]);
  const std::string generated = pomra::app::FindGenerated(o.generated, argv[0]);
  // The roots must be set before the checks below, since CheckScene looks for the scene file under
  // them.
  engine::Resources::SetRoots({assets, generated});
  // The whole list is worked out before the loop looks at it, so the screenshot folder is prepared
  // even when an earlier check has failed. Only the first problem in list order is printed.
  // --check-assets skips the scene check because it returns before a scene is loaded.
  for (const std::string& problem :
       {pomra::app::CheckDataDir(o.dataDir), pomra::app::CheckAssetsFolder(assets),
        pomra::app::CheckGeneratedFolder(generated), o.checkAssets ? "" : pomra::app::CheckScene(o.firstScene),
        o.inputFile.empty() ? "" : pomra::app::CheckInputFile(o.inputFile),
        o.screenshotDir.empty() ? "" : pomra::app::PrepareScreenshotFolder(o.screenshotDir)}) {
    if (problem.empty()) continue;
    std::cerr << "pomra: " << problem << "\n";
    return 2;
  }
  // Declared outside the if so that it lives until main returns, as the preferences stay in use
  // through the whole run.
  pomra::app::TemporaryFolder replayFolder;  // a replay's own save folder, unless --data-dir names one
  if (replay) {
    if (std::string problem = pomra::app::PrepareReplaySave(replay->start, o, replayFolder.path); !problem.empty()) {
      std::cerr << "pomra: " << problem << "\n";
      return 2;
    }
  }
  // Comes after PrepareReplaySave, which has to set up a replay's save before it is opened.
  engine::Preferences::Open(o.dataDir ? *o.dataDir : engine::Preferences::DefaultFolder());
  pomra::app::Recorder recorder;
  if (!o.recordFile.empty()) {
    // A replay needs the very seed: without --seed the clock's reading is
    // taken once and the run goes on as if it had been given.
    if (!o.seed) o.seed = pomra::Utils::GetUnixTimeStamp();
  }
  pomra::Utils::SetClockSeed(o.seed);
  pomra::StageController::SetCarrierSeed(o.seed);
  // Screenshots run the same simulated clock as headless runs; a replay and
  // uneven frames give each frame's step themselves.
  const bool stepsGiven = replay.has_value() || o.unevenFrames;
  // So --headless or --screenshot alone gives true, --headless with --uneven-frames gives false,
  // and a plain windowed run gives false.
  const bool simulated = (o.headless || !o.screenshotDir.empty()) && !stepsGiven;
  engine::Application::SetSimulatedClock(simulated);

  pomra::app::SetupOptions setup{o.headless,  o.screenshotDir,      o.screenshotEvery,
                                 o.inputFile, o.resolution.width, o.resolution.height};
  if (!pomra::app::SetupEngine(setup)) return 1;
  if (!o.recordFile.empty()) {
    pomra::app::RecordStart start = pomra::app::MakeRecordStart(o, run);
    // The save is read before the game initializes or loads a scene, so the recording holds it as
    // it stood before play. A file that cannot be read is recorded as empty text.
    start.save = engine::ReadFile(engine::Preferences::Get().folder() + "/prefs.json").value_or("");
    // The window has told the screen its size by now.
    start.screenWidth = engine::Screen::width();
    start.screenHeight = engine::Screen::height();
    if (std::string problem = recorder.Open(o.recordFile, start); !problem.empty()) {
      std::cerr << "pomra: " << problem << "\n";
      return 2;
    }
  }
  if (replay) {
    // The recorded pixels mean the same points only on a screen of the same size.
    if (replay->start.screenWidth > 0 && replay->start.screenHeight > 0)
      engine::Screen::SetDeviceSize(replay->start.screenWidth, replay->start.screenHeight);
    // The frame's recorded events replace the list; a frame with no record leaves it as it was.
    engine::Input::SetPlayback([&replay](int64_t f, std::vector<engine::InputEvent>& events) {
      if (const engine::RecordedFrame* rf = replay->Find(f)) events = rf->events;
    });
  }
  if (pomra::AdService::Mode mode; pomra::AdService::ParseMode(o.ads, mode)) pomra::AdService::SetMode(mode);
  pomra::GameInitialize::Initialize();
  // Ends here with the checker's result as the exit code, before the start-up table load and the
  // first scene.
  if (o.checkAssets) return pomra::CheckAssets(std::cout);
  if (std::vector<std::string> errors; !pomra::LoadMasterTablesForStart(errors)) {
    for (const auto& e : errors) std::cerr << "pomra: " << e << "\n";
    std::cerr << "pomra: cannot start: a master table is missing or broken\n";
    return 1;
  }
  pomra::app::RunControl control(run);
  if (!control.Validate()) return 2;
  if (control.StartsRun())
    control.StartRun();
  else
    engine::Scenes::LoadNow(o.firstScene);
  if (o.autopilot) pomra::Autopilot::Install(o.runs);
  if (recorder.IsOpen()) recorder.StartupDone();

  using Clock = std::chrono::steady_clock;
  // There may be no render system at all, so it is tested before it is asked for its window.
  const bool windowed = engine::RenderSystem::Get() && engine::RenderSystem::Get()->window();
  // Taken just before the loop, so the time spent starting up does not count in the first frame's
  // step.
  auto last = Clock::now();
  int64_t frame = 0;
  const int64_t replaySteps = replay ? replay->stepCount() : -1;
  // A negative o.frames means no limit and 0 runs no frame; with 3, the frames counted 0, 1 and 2
  // run. A replay also stops after its last recorded step, whichever limit comes first.
  while (!engine::Application::quitRequested() && (o.frames < 0 || frame < o.frames) &&
         (!replay || frame < replaySteps)) {
    // Stays 0 on the simulated clock, where none of the branches below sets it.
    double dt = 0;
    if (replay) {
      // The count still names the previous frame, so one is added to get the frame about to run.
      // FrameDone records under the count read after the frame, which gives the same number.
      dt = replay->Find(engine::Time::frameCount() + 1)->dt;
    } else if (o.unevenFrames) {
      dt = pomra::app::UnevenFrameStep(engine::Time::frameCount() + 1);
    } else if (!simulated) {
      // A window paces itself when it presents; without one, sleep to the target rate.
      if (!windowed) {
        // Measured from the last reading, so the frame's own work is part of the wait: at 30 fps,
        // 10 ms of work leaves about 23 ms to sleep.
        auto target = last + std::chrono::duration<double>(1.0 / engine::Time::targetFrameRate());
        std::this_thread::sleep_until(target);
      }
      auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    engine::Application::Frame(dt);
    ++frame;
    // The unscaled step is recorded because a replay hands it back to Frame as dt; a step already
    // scaled by game time would not be the one that went in.
    if (recorder.IsOpen()) recorder.FrameDone(engine::Time::frameCount(), engine::Time::unscaledDeltaTime());
    // The frame that ends the run is already counted, so the summary includes it.
    if (control.AfterFrame()) break;
  }
  engine::Application::Quit();
  // The playback reads the recording, which goes with this function.
  engine::Input::SetPlayback(nullptr);
  // Read the run's state before the teardown below clears it.
  const bool wantSummary = !o.summary.empty() || recorder.IsOpen() || replay;
  const std::string summaryJson = wantSummary ? pomra::app::MakeSummary(frame) : std::string();
  const std::string stateHash = wantSummary ? pomra::app::MakeStateHash() : std::string();
  if (recorder.IsOpen()) recorder.Finish({frame, stateHash, summaryJson});
  // Objects go before the services they use, not in the order statics die.
  // Routines first: a state routine still waiting (the run cut off by
  // --frames) is a coroutine frame that only the scheduler frees.
  engine::Routines::Clear();
  engine::World::Get().Reset();
  int exitCode = 0;
  // --frames can stop a replay before its last recorded step, so the limit is passed along with
  // the number of frames played.
  if (replay) exitCode = pomra::app::CheckReplayEnd(*replay, frame, o.frames, stateHash, summaryJson);
  const std::string summary = o.summary.empty() ? std::string() : summaryJson + "\n";

  if (o.summary == "-") {
    std::fwrite(summary.data(), 1, summary.size(), stdout);
  } else if (!o.summary.empty() && !engine::WriteFileAtomically(o.summary, summary)) {
    engine::Log::Error("cannot write summary " + o.summary);
    // A summary that cannot be written takes precedence over the replay's own exit code.
    return 1;
  }
  return exitCode;
}
