#pragma once
// Between the command line and a recording: what --record keeps of the
// options, what --replay takes back from it, and the frame steps of
// --uneven-frames.

#include <CLI/CLI.hpp>

#include <string>

#include "app/AppOptions.h"
#include "app/RecordFormat.h"
#include "app/ReplayFile.h"
#include "app/RunOptions.h"

namespace pomra::app {

RecordStart MakeRecordStart(const AppOptions& o, const RunOptions& run);
// The recording decides the run: its options replace these, and it plays headless.
void ApplyRecordStart(const RecordStart& start, AppOptions& o, RunOptions& run);
// Options that would change what a replay does, given beside --replay: the
// first one's complaint, or empty.
std::string ReplayConflicts(const CLI::App& cli);
// The replay's save folder: --data-dir (which must not hold a save already,
// so a replay never overwrites one) or a new temporary folder; the recorded
// save is written into it. Empty on success, else why not.
std::string PrepareReplaySave(const RecordStart& start, AppOptions& o, std::string& temporaryFolder);

// Not empty when the recording was made by another version or build of the
// game than this one: the replay may then go another way without any fault.
std::string OtherBuildNote(const RecordVersion& recorded);

// A folder removed with everything in it when this goes (if a path was set).
struct TemporaryFolder {
  std::string path;
  TemporaryFolder() = default;
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();
};

// After a replay: whether it ended where the recording did, after as many
// frames, on the same state hash and summary. The exit code: 0 when it did
// (or when there is nothing to hold it against: a recording cut short, or
// --frames stopping the replay early), 3 when it went another way (logged).
int CheckReplayEnd(const ReplayFile& replay, int64_t frames, int64_t frameLimit, const std::string& stateHash,
                   const std::string& summary);

// Where two one-line summaries first part: the member there in each, as
// `"hp":720 (the recording's "hp":800)`, so a tester sees what went another way.
std::string SummaryDifference(const std::string& replay, const std::string& recording);

// --uneven-frames: the step of frame `frame` (from 1), cycling through the
// kind of times a window's frames take (quick, slow, a stall past the cap).
double UnevenFrameStep(int64_t frame);

}  // namespace pomra::app
