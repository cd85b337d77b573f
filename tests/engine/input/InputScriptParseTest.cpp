/*
 * Parses input scripts from text and from files and checks the resulting events or the exact error
 * message. A script has one JSON object per line; the parser drops blank and comment lines, sorts
 * the events by time and keeps each one's line number. The result converts to true when parsing
 * worked and then holds the script, otherwise its error names the source, the line and the member
 * at fault. Parse takes the source name as an argument, while Load uses the file's path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/input/InputScript.h"
#include "tests/TestTempDir.h"

namespace engine {
namespace {

TEST(InputScriptParse, ReadsEveryKindSkippingBlankAndCommentLines) {
  auto r = InputScript::Parse(
      "# warm-up\n"
      "\n"
      "{\"t\": 4.0, \"key\": \"Escape\"}\r\n"
      "  # indented comment\n"
      "{\"t\": 1.5, \"tap\": [540, 960]}\n"
      "{\"t\": 2.0, \"drag\": [[0, 10], [100, 10]], \"dur\": 0.3}\n"
      "{\"t\": 3.0, \"stick\": [0.0, 1.0], \"dur\": 2.0}\n",
      "walk.txt");
  ASSERT_TRUE(r) << r.error;
  const auto& ev = r.script->events();
  ASSERT_EQ(ev.size(), 4u);
  // Ordered by time, each remembering its line.
  EXPECT_EQ(ev[0].kind, InputScriptEvent::Kind::Tap);
  EXPECT_EQ(ev[0].from, Vector2(540, 960));
  EXPECT_EQ(ev[0].line, 5);
  EXPECT_EQ(ev[1].kind, InputScriptEvent::Kind::Drag);
  EXPECT_EQ(ev[1].to, Vector2(100, 10));
  EXPECT_DOUBLE_EQ(ev[1].dur, 0.3);
  EXPECT_EQ(ev[2].kind, InputScriptEvent::Kind::Stick);
  EXPECT_EQ(ev[3].key, KeyCode::Escape);
  EXPECT_EQ(ev[3].line, 3);
}

// B at time 0 moves to the front, and A and C, both at time 1, must follow in the order written. A
// sort that is not stable could swap them.
TEST(InputScriptParse, EventsAtTheSameTimeKeepFileOrder) {
  auto r =
      InputScript::Parse("{\"t\": 1, \"key\": \"A\"}\n{\"t\": 0, \"key\": \"B\"}\n{\"t\": 1, \"key\": \"C\"}\n", "s");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.script->events()[1].key, KeyCode::A);
  EXPECT_EQ(r.script->events()[2].key, KeyCode::C);
}

// One faulty script line and the rest of its message, compared in full and not just searched for.
struct BadLine {
  const char* text;
  const char* error;  // after "bad.txt:2: "
};

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, NamesFileLineAndMember) {
  // Line 1 is fine, so the line number has to be counted.
  auto r = InputScript::Parse(std::string("{\"t\": 0, \"tap\": [1, 2]}\n") + GetParam().text + "\n", "bad.txt");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, std::string("bad.txt:2: ") + GetParam().error);
}

// Several cases differ by one detail to separate similar messages. In "drag", [1, 2] fails because
// its elements are not points, while [[1, 2]] has a proper point but only one of them. A "dur" of
// null counts as present with a wrong value, not as missing. An event with no kind and one with
// two kinds give the same message.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrorTest,
    ::testing::Values(BadLine{"{\"t\": 1, \"tap\": [1, 2]", "not valid JSON"},
                      BadLine{"[1, 2]", "expected a JSON object"},
                      BadLine{"{\"t\": 1, \"tap\": [1, 2], \"speed\": 3}", "unknown member \"speed\""},
                      BadLine{"{\"tap\": [1, 2]}", "missing member \"t\""},
                      BadLine{"{\"t\": \"soon\", \"tap\": [1, 2]}", "member \"t\": expected seconds >= 0"},
                      BadLine{"{\"t\": -1, \"tap\": [1, 2]}", "member \"t\": expected seconds >= 0"},
                      BadLine{"{\"t\": 1, \"tap\": [1]}", "member \"tap\": expected [x, y] numbers"},
                      BadLine{"{\"t\": 1, \"tap\": [1, \"2\"]}", "member \"tap\": expected [x, y] numbers"},
                      BadLine{"{\"t\": 1, \"drag\": [1, 2], \"dur\": 1}", "member \"drag\": expected [x, y] numbers"},
                      BadLine{"{\"t\": 1, \"drag\": [[1, 2]], \"dur\": 1}",
                              "member \"drag\": expected [[x0, y0], [x1, y1]]"},
                      BadLine{"{\"t\": 1, \"drag\": [[1, 2], [3, 4]]}", "missing member \"dur\""},
                      BadLine{"{\"t\": 1, \"stick\": [0, 1], \"dur\": null}", "member \"dur\": expected seconds >= 0"},
                      BadLine{"{\"t\": 1, \"stick\": [0, 1]}", "missing member \"dur\""},
                      BadLine{"{\"t\": 1, \"key\": 27}", "member \"key\": expected a key name"},
                      BadLine{"{\"t\": 1, \"key\": \"Hyper\"}", "member \"key\": unknown key \"Hyper\""},
                      BadLine{"{\"t\": 1}", "expected exactly one of \"tap\", \"drag\", \"stick\", \"key\""},
                      BadLine{"{\"t\": 1, \"tap\": [1, 2], \"key\": \"A\"}",
                              "expected exactly one of \"tap\", \"drag\", \"stick\", \"key\""}));

TEST(InputScriptLoad, AMissingFileIsNamed) {
  auto r = InputScript::Load("/nonexistent/taps.txt");
  EXPECT_FALSE(r);
  // With no file to read there is no line to name, so the message goes straight from the path to
  // the reason.
  EXPECT_EQ(r.error, "/nonexistent/taps.txt: cannot open the input script");
}

TEST(InputScriptLoad, ErrorsInAFileNameItsPath) {
  auto path = pomra::testing::TestTempPath("input2_script_test").string() + ".txt";
  {
    // The inner block closes the stream, which flushes the text to disk before Load opens the
    // file.
    std::ofstream f(path);
    f << "{\"t\": 1, \"tap\": [1, 2]}\n{\"t\": 1, \"tapp\": [1, 2]}\n";
  }
  auto r = InputScript::Load(path);
  // Removed before the check, so the file is gone whether or not the check passes.
  std::remove(path.c_str());
  EXPECT_EQ(r.error, path + ":2: unknown member \"tapp\"");
}

}  // namespace
}  // namespace engine
