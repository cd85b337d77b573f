// Reading recordings: what --replay refuses, with the file and line, before anything plays.

#include <gtest/gtest.h>

#include <string>

#include "app/ReplayFile.h"

namespace pomra::app {
namespace {

const std::string VERSION = "{\"pomraRecord\": 1, \"game\": \"0.1.0\"}\n";
const std::string START = "{\"start\": {\"seed\": 7, \"scene\": \"Title\", \"chapter\": 1, \"area\": 1, \"save\": \"{}\"}}\n";
const std::string FRAMES = "{\"f\": 1, \"dt\": 0.0333333351}\n{\"f\": 2, \"dt\": 0.0166666675, \"in\": [{\"key\": \"A\", \"down\": true}]}\n";

// The line for frame 0 carries input from before the first step. It can be found by number but is
// not a step, so stepCount stays 2 with three frame lines in the file.
TEST(ReplayFile, ReadsStartFramesAndEnd) {
  auto load = ParseReplay(VERSION + START + "{\"f\": 0, \"in\": [{\"stick\": [0, 1]}]}\n" + FRAMES +
                              "{\"end\": {\"frames\": 2, \"stateHash\": \"00ff\", \"summary\": \"{}\"}}\n",
                          "run.rec");
  ASSERT_TRUE(load.file) << load.error;
  const ReplayFile& r = *load.file;
  EXPECT_EQ(r.start.seed, 7);
  EXPECT_EQ(r.start.chapter, 1);
  EXPECT_EQ(r.start.floor, -1);  // not recorded: not given
  EXPECT_EQ(r.start.save, "{}");
  EXPECT_EQ(r.stepCount(), 2);
  ASSERT_NE(r.Find(0), nullptr);
  EXPECT_EQ(r.Find(0)->events.size(), 1u);
  ASSERT_NE(r.Find(2), nullptr);
  // The recorded 0.0166666675 is 1/60 written with enough digits to give the same float back.
  EXPECT_FLOAT_EQ(r.Find(2)->dt, 1.0f / 60.0f);
  EXPECT_EQ(r.Find(3), nullptr);
  ASSERT_TRUE(r.end);
  EXPECT_EQ(r.end->stateHash, "00ff");
}

// Without an end line the file still loads and its end member stays empty, so callers must test
// end before reading it.
TEST(ReplayFile, ARecordingCutShortStillPlays) {
  auto load = ParseReplay(VERSION + START + FRAMES, "crash.rec");
  ASSERT_TRUE(load.file) << load.error;
  EXPECT_FALSE(load.file->end);
  EXPECT_EQ(load.file->Find(0), nullptr);
  EXPECT_EQ(load.file->stepCount(), 2);
}

struct BadFile {
  std::string text;
  std::string error;  // the whole message, or its start up to "..."
};

TEST(ReplayFile, BrokenOrForeignFilesNameTheLine) {
  const BadFile cases[] = {
      {"", "x.rec:1: empty: not a pomra recording"},
      {"{\"t\": 1.5, \"tap\": [540, 960]}\n", "x.rec:1: not a pomra recording..."},
      {"\x89PNG\r\n", "x.rec:1: not a pomra recording..."},
      {"{\"pomraRecord\": 2, \"game\": \"9.0\"}\n", "x.rec:1: a recording in format 2; this game reads format 1"},
      {VERSION, "x.rec:2: the start line is missing"},
      {VERSION + "{\"start\": {\"seed\": \"soon\"}}\n", "x.rec:2: start.seed: ..."},
      {VERSION + "{\"begin\": {}}\n", "x.rec:2: ..."},
      {VERSION + START + "{\"f\": 1, \"dt\": 0.03}\n{\"f\": 3, \"dt\": 0.03}\n",
       "x.rec:4: frame 3 where frame 2 belongs"},
      {VERSION + START + "{\"f\": 2, \"dt\": 0.03}\n", "x.rec:3: frame 2 where frame 1 belongs"},
      {VERSION + START + "{\"f\": 1, \"dt\": 0.03}\n{\"f\": 1, \"dt\": 0.03}\n", "x.rec:4: frame 1 where frame 2 belongs"},
      {VERSION + START + "{\"f\": 1, \"dt\": 0.03, \"in\": [{\"key\": \"Q\"}]}\n",
       "x.rec:3: member \"in\", event 1: missing member \"down\""},
      {VERSION + START + "{\"f\": 1, \"dt\": 0.03\n", "x.rec:3: not valid JSON"},
      {VERSION + START + FRAMES + "{\"end\": {\"frames\": 9}}\n", "x.rec:5: the end line counts 9 frames; the recording has 2"},
      {VERSION + START + FRAMES + "{\"end\": {\"frames\": 2}}\n{\"f\": 3, \"dt\": 0.03}\n",
       "x.rec:6: nothing may follow the end line"},
      {VERSION + START + FRAMES + "{\"pause\": true}\n", "x.rec:5: ..."},
  };
  for (const BadFile& c : cases) {
    auto load = ParseReplay(c.text, "x.rec");
    EXPECT_FALSE(load.file) << c.text;
    // The size test comes first because size() - 3 is unsigned and would wrap around for a shorter
    // message.
    const bool prefix = c.error.size() > 3 && c.error.compare(c.error.size() - 3, 3, "...") == 0;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with test.
    if (prefix)
      EXPECT_EQ(load.error.rfind(c.error.substr(0, c.error.size() - 3), 0), 0u) << c.text << "\n  gave: " << load.error;
    else
      EXPECT_EQ(load.error, c.error) << c.text;
  }
}

// These messages carry the path without a line number, since no line has been read yet.
TEST(ReplayFile, AMissingFileOrAFolderIsNamed) {
  EXPECT_EQ(LoadReplay("/nonexistent/run.rec").error, "/nonexistent/run.rec: cannot open the recording");
  EXPECT_EQ(LoadReplay("/tmp").error, "/tmp: a folder, not a recording");
}

}  // namespace
}  // namespace pomra::app
