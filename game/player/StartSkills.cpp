/*
 * Turns the text of --skills into a list of skills with levels, and grants such a list to the
 * heroine. Parsing is all or nothing: the first bad item fills error and returns null, even if
 * earlier items were good. Each item is checked for its name, its row in the master table, its
 * level, and the total asked for that skill so far. Granting checks nothing again.
 */
#include "game/player/StartSkills.h"

#include <charconv>

#include "game/data/MasterSkill.h"
#include "game/frame/EnumNames.h"
#include "game/player/PlayerController.h"

namespace pomra {

namespace {

// The result is a view into the same text, so it lives only as long as that text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The match is exact, including case. The range marks and None are skipped, so writing them counts
// as an unknown name.
std::optional<SkillType> SkillByName(std::string_view name) {
  for (SkillType t : EnumValues<SkillType>()) {
    if (t == SkillType::_Min || t == SkillType::_Max || t == SkillType::None) continue;
    if (ToString(t) == name) return t;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<StartSkill>> ParseStartSkills(std::string_view text, const MasterSkill& table,
                                                        std::string& error) {
  std::vector<StartSkill> out;
  size_t start = 0;
  // The <= lets a trailing comma be seen: after "PlusForward:1," start equals the size, the item
  // is empty and the text is refused. Empty text fails the same way.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string_view item = Trim(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    if (item.empty()) {
      error = "--skills: an empty item (write Name:level, separated by commas)";
      return std::nullopt;
    }
    const size_t colon = item.find(':');
    const std::string_view name = Trim(item.substr(0, colon));
    const auto type = SkillByName(name);
    if (!type) {
      error = "--skills: no skill named '" + std::string(name) + "' (names as in MasterSkill, e.g. PlusForward)";
      return std::nullopt;
    }
    const MasterSkillEntity* row = table.Get(*type);
    if (!row) {
      error = "--skills: '" + std::string(name) + "' has no row in MasterSkill";
      return std::nullopt;
    }
    int level = 1;
    if (colon != std::string_view::npos) {
      const std::string_view digits = Trim(item.substr(colon + 1));
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
      // from_chars stops at the first character that is no digit, so "2x" is caught by end, a
      // number too large for int by ec, and "0" or "-1" by the range test.
      if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || level < 1) {
        error = "--skills: '" + std::string(item) + "': the level must be a whole number from 1";
        return std::nullopt;
      }
    }
    // Repeated items add up: with a maxLevel of 3, two items of level 2 total 4 and fail. HPHeal
    // alone has no upper limit.
    int total = level;
    for (const StartSkill& s : out)
      if (s.type == *type) total += s.level;
    if (*type != SkillType::HPHeal && total > row->maxLevel) {
      error = "--skills: '" + std::string(name) + "' goes up to level " + std::to_string(row->maxLevel) + ", asked " +
              std::to_string(total);
      return std::nullopt;
    }
    out.push_back({*type, level});
  }
  return out;
}

void GrantStartSkills(PlayerController& player, const std::vector<StartSkill>& skills) {
  for (const StartSkill& s : skills)
    for (int i = 0; i < s.level; ++i) player.GetSkill(s.type);
}

}  // namespace pomra
