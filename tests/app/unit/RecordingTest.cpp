// What a replay says when its summary is not the recording's.

#include <gtest/gtest.h>

#include "app/Recording.h"

namespace pomra::app {
namespace {

TEST(Recording, ASummaryDifferenceNamesTheMemberOnBothSides) {
  const struct {
    const char* replay;
    const char* recording;
    const char* said;
  } cases[] = {
      {"{\"frames\":9,\"hp\":720,\"kills\":3}", "{\"frames\":9,\"hp\":800,\"kills\":3}",
       "\"hp\":720 (the recording's \"hp\":800)"},
      {"{\"result\":\"clear\",\"rank\":\"A\"}", "{\"result\":\"gameover\",\"rank\":\"\"}",
       "\"result\":\"clear\" (the recording's \"result\":\"gameover\")"},
      {"{\"level\":4}", "{\"level\":41}", "\"level\":4 (the recording's \"level\":41)"},
      {"{\"a\":1}", "{\"b\":1}", "\"a\":1 (the recording's \"b\":1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(SummaryDifference(c.replay, c.recording), c.said) << c.replay;
}

}  // namespace
}  // namespace pomra::app
