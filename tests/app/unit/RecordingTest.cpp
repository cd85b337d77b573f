// What a replay says when it does not end as recorded, or was recorded elsewhere.

#include <gtest/gtest.h>

#include "app/BuildId.h"
#include "app/Recording.h"

namespace pomra::app {
namespace {

// Equal members are passed over and the first differing one is quoted from both sides: with frames
// equal, hp is named. In the second case rank differs too, but only result is reported. The pair 4
// and 41 checks that whole values are compared, not a shared beginning.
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

TEST(Recording, OnlyAnotherVersionOrBuildIsNoted) {
  RecordVersion same{RECORD_FORMAT, POMRA_VERSION, POMRA_BUILD_ID};
  EXPECT_EQ(OtherBuildNote(same), "");
  // A copy of the running version with one field changed, so the build id alone must be enough to
  // cause a note.
  RecordVersion older = same;
  older.build = "0123456789ab";
  EXPECT_NE(OtherBuildNote(older).find("(build 0123456789ab), played by"), std::string::npos);
  RecordVersion foreign = same;
  foreign.game = "0.0.9";
  EXPECT_NE(OtherBuildNote(foreign).find("recorded by pomra 0.0.9"), std::string::npos);
}

}  // namespace
}  // namespace pomra::app
