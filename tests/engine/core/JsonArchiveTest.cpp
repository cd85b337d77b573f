/*
 * Checks that one Serialize method per type serves for both writing and reading JSON. A filled Doc
 * is written, compared as exact text, read into a fresh Doc and written again. The other tests
 * read partial, wrong or broken text and look at the defaults that remain and at the wording of
 * the errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"

namespace {

// B is 7 and not 1, so the text shows that the value is written and not the position in the list.
enum class Kind : int32_t { A = 0, B = 7 };

struct Inner {
  int32_t id = 1;
  std::string label = "x";
  void Serialize(engine::Archive& ar) { ar("id", id)("label", label); }
};

// Several defaults are not zero, so a member that was left alone can be told from one that was
// cleared.
struct Doc {
  int32_t count = 5;
  float ratio = 0.1f;
  bool on = true;
  Kind kind = Kind::A;
  int64_t seed = 0;
  uint32_t draws = 0;
  engine::Vector3 pos{1, 2, 3};
  std::vector<Inner> rows;
  std::vector<int32_t> numbers;
  std::map<std::string, int32_t> table;
  void Serialize(engine::Archive& ar) {
    ar("count", count)("ratio", ratio)("on", on)("kind", kind)("seed", seed)("draws", draws)("pos", pos)("rows", rows)(
        "numbers", numbers)("table", table);
  }
};

TEST(JsonArchive, WritesMembersInDeclaredOrderAndReadsThemBack) {
  Doc d;
  d.kind = Kind::B;
  // Needs more than 32 bits, so a narrowing on the way out or back would show.
  d.seed = -1234567890123;
  d.rows = {{3, "三"}, {4, "four"}};
  d.numbers = {1, 2};
  // Given as b, a but written as a, b, because std::map keeps its keys sorted.
  d.table = {{"b", 2}, {"a", 1}};
  std::string text = engine::WriteJson(d);
  // The float 0.1 is written in its short form, not as the longer double nearest to it, and whole
  // floats keep a ".0".
  EXPECT_EQ(text, R"({"count":5,"ratio":0.1,"on":true,"kind":7,"seed":-1234567890123,"draws":0,"pos":[1.0,2.0,3.0],)"
                  R"("rows":[{"id":3,"label":"三"},{"id":4,"label":"four"}],"numbers":[1,2],"table":{"a":1,"b":2}})");
  Doc back;
  std::vector<std::string> errors;
  ASSERT_TRUE(engine::ReadJson(text, back, "doc.json", errors)) << errors.front();
  EXPECT_EQ(back.kind, Kind::B);
  EXPECT_EQ(back.seed, d.seed);
  EXPECT_EQ(back.rows[0].label, "三");
  EXPECT_EQ(back.table.at("b"), 2);
  // Writing the copy again also covers the members not compared one by one above.
  EXPECT_EQ(engine::WriteJson(back), text);
}

TEST(JsonArchive, MissingMembersKeepTheirDefaults) {
  Doc d;
  std::vector<std::string> errors;
  ASSERT_TRUE(engine::ReadJson(R"({"count": 9, "rows": [{"label": "only"}]})", d, "doc.json", errors));
  EXPECT_EQ(d.count, 9);
  EXPECT_FLOAT_EQ(d.ratio, 0.1f);
  ASSERT_EQ(d.rows.size(), 1u);
  // The row is a new Inner, so an absent id takes the default of that type.
  EXPECT_EQ(d.rows[0].id, 1);
  EXPECT_EQ(d.rows[0].label, "only");
}

TEST(JsonArchive, ErrorsNameTheSourceAndThePath) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"count": "five"})", "doc.json: count: expected an integer"},
      {R"({"rows": [{"id": 1}, {"id": 2.5}]})", "doc.json: rows[1].id: expected an integer"},
      {R"({"rows": [{"idd": 1}]})", "doc.json: rows[0]: unknown member 'idd'"},
      {R"({"pos": [1, 2]})", "doc.json: pos: expected an array of 3 numbers"},
      {R"({"draws": -1})", "doc.json: draws: number out of range"},
      {R"({"rows": {}})", "doc.json: rows: expected an array"},
      {R"({"extra": 1})", "doc.json: (root): unknown member 'extra'"},
  };
  for (const auto& c : cases) {
    Doc d;
    std::vector<std::string> errors;
    EXPECT_FALSE(engine::ReadJson(c.text, d, "doc.json", errors)) << c.text;
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_EQ(errors.front(), c.error) << c.text;
  }
}

TEST(JsonArchive, BrokenTextIsReportedAndUnknownMembersCanBeTolerated) {
  Doc d;
  std::vector<std::string> errors;
  // The text stops where a value should be. There is no member to point at, so the one error names
  // only the source.
  EXPECT_FALSE(engine::ReadJson("{\"count\": ", d, "save.json", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("save.json: not valid JSON"), std::string::npos);

  // With the check for unknown members off, "future" is passed over and "count" is still read.
  EXPECT_TRUE(
      engine::ReadJson(R"({"future": 1, "count": 2})", d, "save.json", errors, {.rejectUnknownMembers = false}));
  EXPECT_EQ(d.count, 2);
}

}  // namespace
