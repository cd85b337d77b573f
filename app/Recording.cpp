/*
 * Carries a run's options into a recording and back, and prepares and judges a replay. Before the
 * run, ReplayConflicts turns down options the recording decides, ApplyRecordStart overwrites the
 * parsed ones, and PrepareReplaySave points the data folder at one that holds the recorded save.
 * Afterwards CheckReplayEnd compares the outcome with the recorded end and gives the exit code.
 * UnevenFrameStep stands apart from these and reads a fixed table of frame times.
 */
#include "app/Recording.h"

#include <chrono>
#include <filesystem>

#include "app/BuildId.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace pomra::app {

namespace fs = std::filesystem;

// Options not given are flattened: a missing seed becomes 0, a missing chapter, area, floor or
// quit floor becomes -1. The screen size and the save are not set here and keep their defaults.
RecordStart MakeRecordStart(const AppOptions& o, const RunOptions& run) {
  RecordStart s;
  s.seed = o.seed.value_or(0);
  s.scene = o.firstScene;
  s.autopilot = o.autopilot;
  s.runs = o.runs;
  s.ads = o.ads;
  s.chapter = run.chapter.value_or(-1);
  s.area = run.area.value_or(-1);
  s.floor = run.floor.value_or(-1);
  s.untilExit = run.untilExit;
  s.quitAtFloor = run.quitAtFloor.value_or(-1);
  return s;
}

void ApplyRecordStart(const RecordStart& s, AppOptions& o, RunOptions& run) {
  o.seed = s.seed;
  o.firstScene = s.scene;
  o.autopilot = s.autopilot;
  o.runs = s.runs;
  o.ads = s.ads;
  // Any negative number reads as not given, while 0 stays a real value.
  auto given = [](int32_t v) { return v >= 0 ? std::optional<int>(v) : std::nullopt; };
  run.chapter = given(s.chapter);
  run.area = given(s.area);
  run.floor = given(s.floor);
  run.untilExit = s.untilExit;
  run.quitAtFloor = given(s.quitAtFloor);
  // Pictures of a replay are drawn offscreen; without them nothing is drawn.
  if (o.screenshotDir.empty()) o.headless = true;
}

std::string ReplayConflicts(const CLI::App& cli) {
  // CLI11's count throws for a name that was not registered, so each entry here must match an
  // option of the parser.
  for (const char* name : {"--seed", "--scene", "--input", "--autopilot", "--runs", "--ads", "--chapter", "--area",
                           "--floor", "--until-exit", "--quit-at-floor", "--record", "--uneven-frames",
                           "--check-assets"}) {
    if (cli.count(name) > 0)
      return std::string("--replay takes the run's options from the recording; ") + name + " cannot be given with it";
  }
  return "";
}

std::string PrepareReplaySave(const RecordStart& start, AppOptions& o, std::string& temporaryFolder) {
  std::error_code ec;
  if (o.dataDir) {
    if (fs::exists(fs::path(*o.dataDir) / "prefs.json", ec))
      return "--data-dir " + *o.dataDir + " already holds a save; a replay starts from the recorded one, so give an "
             "empty or new folder";
  } else {
    // The player's own save is never where a replay plays.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // Set before the folder is created, so the caller knows what to remove even when a later step
    // fails.
    temporaryFolder = (fs::temp_directory_path(ec) / ("pomra-replay-" + std::to_string(stamp))).string();
    o.dataDir = temporaryFolder;
  }
  fs::create_directories(*o.dataDir, ec);
  // The result of create_directories is not looked at; this test decides, so a folder that already
  // existed passes too.
  if (!fs::is_directory(*o.dataDir, ec)) return "cannot create the replay's save folder " + *o.dataDir;
  if (!start.save.empty()) {
    std::string error;
    if (!engine::WriteFileAtomically((fs::path(*o.dataDir) / "prefs.json").string(), start.save, &error))
      return "cannot write the recorded save into " + *o.dataDir + ": " + error;
  }
  return "";
}

// For {"frames":10,"hp":720} against {"frames":10,"hp":800} the texts part at the 7. The search
// back finds the quote that closes hp, passes over it because a p stands before it, and stops at
// the opening quote, which follows a comma. Both pieces then run to the next comma or brace.
std::string SummaryDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // Back to the start of the member's name, forward to the end of its value.
  size_t from = a.rfind("\"", i == 0 ? 0 : i - 1);
  while (from != std::string::npos && from > 0 && a[from - 1] != ',' && a[from - 1] != '{')
    from = a.rfind("\"", from - 1);
  if (from == std::string::npos) from = 0;
  // One offset serves both texts, because they are equal up to the point where they part and
  // `from` never lies beyond it.
  auto piece = [from](const std::string& t) {
    const size_t to = t.find_first_of(",}", from + 1);
    return t.substr(from, (to == std::string::npos ? t.size() : to) - from);
  };
  return piece(a) + " (the recording's " + piece(b) + ")";
}

std::string OtherBuildNote(const RecordVersion& recorded) {
  if (recorded.game == POMRA_VERSION && recorded.build == POMRA_BUILD_ID) return "";
  return "recorded by pomra " + recorded.game + " (build " + recorded.build + "), played by " POMRA_VERSION
         " (build " POMRA_BUILD_ID ")";
}

TemporaryFolder::~TemporaryFolder() {
  if (path.empty()) return;
  // With an error code remove_all reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(path, ec);
}

int CheckReplayEnd(const ReplayFile& replay, int64_t frames, int64_t frameLimit, const std::string& stateHash,
                   const std::string& summary) {
  // A negative limit means none was set. With a limit of 100 and 500 recorded steps, a replay that
  // stops at 100 has no end to compare and counts as a success.
  if (frameLimit >= 0 && frames < replay.stepCount()) {
    engine::Log::Info("replay stopped by --frames after " + std::to_string(frames) + " of " +
                      std::to_string(replay.stepCount()) + " frames");
    return 0;
  }
  if (!replay.end) {
    engine::Log::Warning("the recording has no end line (cut short?); played its " + std::to_string(frames) +
                         " frames, with nothing to hold the end against");
    return 0;
  }
  const RecordEnd& end = *replay.end;
  // Only the first difference is told, from coarse to fine: frame count, state hash, summary.
  std::string why;
  if (frames != end.frames)
    why = "it ended after " + std::to_string(frames) + " frames, the recording after " + std::to_string(end.frames);
  else if (stateHash != end.stateHash)
    why = "stateHash " + stateHash + ", the recording's " + end.stateHash;
  else if (summary != end.summary)
    why = "the summary differs: " + SummaryDifference(summary, end.summary);
  if (why.empty()) {
    engine::Log::Info("replay ended as recorded: " + std::to_string(frames) + " frames, stateHash " + stateHash);
    return 0;
  }
  // Another build may simply play the same input differently.
  if (std::string note = OtherBuildNote(replay.version); !note.empty()) why += "; " + note;
  engine::Log::Error("the replay went another way than the recording: " + why);
  return 3;
}

double UnevenFrameStep(int64_t frame) {
  // Around 30 fps with the wobble of a real window, a dropped frame and one
  // stall longer than the frame loop lets through at once.
  static constexpr double STEPS[] = {1.0 / 30, 1.0 / 60, 0.045, 1.0 / 30, 0.021, 0.1, 1.0 / 30, 0.04, 0.3, 1.0 / 45};
  constexpr int64_t n = sizeof STEPS / sizeof STEPS[0];
  // Frame 1 takes the second entry and frame 10 the first. Adding n before the second remainder
  // keeps a negative frame inside the table: -1 gives 9.
  return STEPS[(frame % n + n) % n];
}

}  // namespace pomra::app
