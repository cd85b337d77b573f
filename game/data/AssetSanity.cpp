/*
 * Checks loaded rows for values that parse but do not fit the game's calculations.
 * CheckTableSanity runs the mission, combo and floor checks in that order into one list. Each
 * check goes on past a problem, so one row can be reported more than once.
 */
#include "game/data/AssetSanity.h"

#include <cmath>

namespace pomra {

namespace {

std::string At(const std::string& source, size_t row, const std::string& field) {
  return source + ": rows[" + std::to_string(row) + "]." + field + ": ";
}

// S must be the hardest measure to reach: below A, below B.
void CheckAscending(const std::string& src, size_t row, const char* what, int s, int a, int b,
                    std::vector<std::string>& out) {
  // Strict on both sides because the rank methods compare with less-than: with S 60 and A 60, a
  // time of 59 is S and 60 is already past A, so A could never be given.
  if (s < a && a < b) return;
  out.push_back(At(src, row, std::string(what) + "S") + "S " + std::to_string(s) + ", A " + std::to_string(a) +
                ", B " + std::to_string(b) + " must rise from S to B");
}

void CheckMissions(const MasterTables& t, std::vector<std::string>& out) {
  const auto& src = t.areaMission.source();
  for (size_t i = 0; i < t.areaMission.List.size(); ++i) {
    const auto& r = t.areaMission.List[i];
    if (r.chapterId == 0) continue;  // every measure is S in the tutorial
    // A cleartimeS of 0 turns the time measure off in GetClearTimeRank, so A and B are not
    // compared then.
    if (r.cleartimeS != 0) CheckAscending(src, i, "cleartime", r.cleartimeS, r.cleartimeA, r.cleartimeB, out);
    CheckAscending(src, i, "damage", r.damageS, r.damageA, r.damageB, out);
    // Unlike the thresholds, equal bonuses pass: 100, 100, 0 is accepted.
    if (!(r.bonusS >= r.bonusA && r.bonusA >= r.bonusB && r.bonusB >= 0))
      out.push_back(At(src, i, "bonusS") + "S " + std::to_string(r.bonusS) + ", A " + std::to_string(r.bonusA) +
                    ", B " + std::to_string(r.bonusB) + " must not rise from S to B, nor be negative");
  }
}

void CheckCombos(const MasterTables& t, std::vector<std::string>& out) {
  for (size_t i = 0; i < t.combo.List.size(); ++i) {
    const float v = t.combo.List[i].value;
    // NaN does not equal 0, so the finite test is what catches it, along with the infinities.
    // Negative values pass.
    if (v == 0 || !std::isfinite(v))
      out.push_back(At(t.combo.source(), i, "value") + "a combo's multiplier must be a number other than 0");
  }
}

void CheckFloors(const MasterTables& t, std::vector<std::string>& out) {
  const auto& src = t.stage.source();
  for (const auto& key : t.stage.GetChapterAreaList()) {
    const auto& rows = *t.stage.GetAreaRows(key.Chapter, key.Area);
    // Floors count from 1, so the row count serves as the last floor's number: in an area of 5
    // rows a boss belongs on 5 and a checkpoint on 1 to 4.
    const int last = static_cast<int>(rows.size());
    for (const MasterStageEntity* r : rows) {
      // The pointer's offset in List is the row number, which holds only while the area's pointers
      // refer to that same vector.
      const size_t row = static_cast<size_t>(r - t.stage.List.data());
      if (r->IsBoss() && r->floor != last)
        out.push_back(At(src, row, "isBoss") + "floor " + std::to_string(r->floor) + " is a boss floor but the area's last is " +
                      std::to_string(last));
      if (r->IsCheckpoint() && !(r->floor >= 1 && r->floor < last))
        out.push_back(At(src, row, "checkpoint") + "floor " + std::to_string(r->floor) +
                      " must lie inside the area, before its last floor " + std::to_string(last));
    }
  }
}

}  // namespace

std::vector<std::string> CheckTableSanity(const MasterTables& tables) {
  std::vector<std::string> out;
  CheckMissions(tables, out);
  CheckCombos(tables, out);
  CheckFloors(tables, out);
  return out;
}

}  // namespace pomra
