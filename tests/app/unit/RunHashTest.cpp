// The state hash tells runs apart by what the summary says of the heroine.

#include <gtest/gtest.h>

#include <functional>

#include "app/RunHash.h"

namespace pomra::app {
namespace {

// The common starting point: each case below alters one aspect of this summary, so a changed hash
// can be traced to that aspect.
StageRunSummary Heroine() {
  StageRunSummary s;
  s.started = true;
  s.hp = 800;
  s.maxHp = 800;
  s.level = 6;
  s.totalDamage = 40;
  s.clearTime = 33.1998f;
  s.skills = {{"PlusForward", 1}, {"AttackBoostSmall", 2}};
  return s;
}

// The same summary must first give the same hash twice, or the differences below would prove
// nothing. The two clear times are 0.0333 s apart, one frame at 30 fps. The last case swaps one
// skill for another at level 1, so neither the number of skills nor their levels change, only a
// name.
TEST(RunHash, EveryHeroineValueTheSummaryReportsChangesIt) {
  const uint64_t base = MixHeroineIntoHash(7, Heroine());
  EXPECT_EQ(MixHeroineIntoHash(7, Heroine()), base);
  const struct {
    const char* what;
    std::function<void(StageRunSummary&)> change;
  } cases[] = {
      {"hp", [](StageRunSummary& s) { s.hp = 760; }},
      {"maxHp", [](StageRunSummary& s) { s.maxHp = 900; }},
      {"level", [](StageRunSummary& s) { s.level = 5; }},
      {"totalDamage", [](StageRunSummary& s) { s.totalDamage = 0; }},
      {"clearTime a frame on", [](StageRunSummary& s) { s.clearTime = 33.1665f; }},
      {"a skill's level", [](StageRunSummary& s) { s.skills["PlusForward"] = 2; }},
      {"another skill", [](StageRunSummary& s) { s.skills.erase("PlusForward"), s.skills["PlusSide"] = 1; }},
  };
  for (const auto& c : cases) {
    StageRunSummary s = Heroine();
    c.change(s);
    EXPECT_NE(MixHeroineIntoHash(7, s), base) << c.what;
  }
}

}  // namespace
}  // namespace pomra::app
