// Text that is JSON, or nearly, but that no reader of ours may take at face
// value: numbers beyond what the member can hold, members given twice,
// nesting deep enough to exhaust a recursive walker.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"

namespace {

// Each member has its own nonzero default, so a value that was cleared or went to the wrong member
// would show in the comparison with a fresh Member.
struct Member {
  int32_t small = 1;
  int64_t wide = 2;
  uint32_t count = 3;
  uint64_t seed = 4;
  float time = 5;
  double exact = 6;
  engine::Vector3 pos{1, 2, 3};
  std::vector<int32_t> list{7};
  void Serialize(engine::Archive& ar) {
    ar("small", small)("wide", wide)("count", count)("seed", seed)("time", time)("exact", exact)("pos", pos)(
        "list", list);
  }
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits
// only.
struct Case {
  const char* name;
  std::string text;
  const char* error;  // the first error, whole
};

class JsonRefusal : public ::testing::TestWithParam<Case> {};

TEST_P(JsonRefusal, NamesTheMemberAndKeepsTheDefault) {
  Member m;
  std::vector<std::string> errors;
  EXPECT_FALSE(engine::ReadJson(GetParam().text, m, "doc.json", errors));
  ASSERT_FALSE(errors.empty());
  // Compares just the length of the expected text, so the actual message may go on after it.
  EXPECT_EQ(errors.front().substr(0, std::string(GetParam().error).size()), GetParam().error) << errors.front();
  const Member defaults;
  // The written text stands in for an equality operator and covers all members at once.
  EXPECT_EQ(engine::WriteJson(m), engine::WriteJson(defaults));
}

// The numbers sit just past a limit or in the wrong form. 18446744073709551616 is 2^64, one more
// than a uint64 holds; 9.3e18 passes the int64 limit of about 9.22e18; 3.5e9 would fit a uint32
// but not an int32; 1e39 is a valid double beyond the float limit of about 3.4e38. 1e400 is too
// large even for a double, so the whole text is refused and no member is named. -1.0 counts as a
// whole number, so it fails on range and not on form.
INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonRefusal,
    ::testing::Values(
        Case{"BeyondDouble", R"({"exact": 1e400})", "doc.json: not valid JSON"},
        Case{"SeedPastUint64", R"({"seed": 18446744073709551616})", "doc.json: seed: number out of range"},
        Case{"WidePastInt64", R"({"wide": 9.3e18})", "doc.json: wide: number out of range"},
        Case{"WideHugeNegative", R"({"wide": -1e300})", "doc.json: wide: number out of range"},
        Case{"SmallPastInt32", R"({"small": 3.5e9})", "doc.json: small: number out of range"},
        Case{"CountNegative", R"({"count": -1.0})", "doc.json: count: number out of range"},
        Case{"Fraction", R"({"small": 0.5})", "doc.json: small: expected an integer"},
        Case{"TimeBeyondFloat", R"({"time": 1e39})", "doc.json: time: number out of range"},
        Case{"VectorBeyondFloat", R"({"pos": [0, -1e39, 0]})", "doc.json: pos: number out of range"},
        Case{"GivenTwice", R"({"small": 1, "small": 2})", "doc.json: (root): member 'small' given twice"},
        Case{"GivenTwiceInAList", R"({"x": [{}, {"a": 1, "a": 1}]})", "doc.json: x[1]: member 'a' given twice"},
        Case{"NestedTooDeep", std::string(200, '[') + std::string(200, ']'),
             "doc.json: nested deeper than 128 levels"}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(JsonRepair, OneBadElementKeepsTheListsDefaultAndTheRestIsRead) {
  Member m;
  engine::JsonInput in(R"({"small": 9, "list": [1, "two", 3], "time": 1e39, "wide": 8})", "save",
                       {.rejectUnknownMembers = false, .keepDefaultsOnError = true});
  ASSERT_TRUE(in.isObject());
  // The null name visits the outermost object itself and not a member of it.
  in.archive().Visit(nullptr, m);
  ASSERT_EQ(in.errors().size(), 2u);
  // Errors follow the order of Serialize, not of the text: time is visited before list, although
  // list is written first.
  EXPECT_EQ(in.errors()[0], "save: time: number out of range");
  EXPECT_EQ(in.errors()[1], "save: list[1]: expected an integer");
  EXPECT_EQ(m.small, 9);
  EXPECT_EQ(m.wide, 8);
  // One bad element drops the whole list, so the result is the default {7} and not {1, 3}.
  EXPECT_EQ(m.list, std::vector<int32_t>{7});
  EXPECT_EQ(m.time, 5.0f);
}

TEST(JsonRepair, WhatIsWrittenAlwaysReadsBack) {
  // The largest values every member can hold survive a write and a read.
  Member m;
  m.small = INT32_MIN;
  m.wide = INT64_MIN;
  m.count = UINT32_MAX;
  // A double cannot hold this value exactly and would round it up to 2^64, so it survives only if
  // it is written and read as an integer.
  m.seed = UINT64_MAX;
  // This is the largest finite float; rounding up while writing would put it out of range for the
  // reader.
  m.time = 3.4028235e38f;
  Member back;
  std::vector<std::string> errors;
  ASSERT_TRUE(engine::ReadJson(engine::WriteJson(m), back, "again", errors)) << errors.front();
  EXPECT_EQ(engine::WriteJson(back), engine::WriteJson(m));
}

}  // namespace
