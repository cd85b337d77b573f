/*
 * Checks a freshly read save document and mends it in place, collecting one message per repair.
 * The sections are handled in turn: gold and talents, then clear records, then the suspended run.
 * Single bad entries are dropped where the rest still makes sense; a run that stays inconsistent
 * after that is dropped whole. An empty result tells the caller that the document was left
 * unchanged.
 */
#include "game/data/SaveDataRepair.h"

#include <algorithm>

#include "game/data/MasterStage.h"
#include "game/frame/EnumNames.h"

namespace pomra {

namespace {

// Why a snapshot cannot be resumed, or empty when it can.
std::string UnresumableBecause(const SaveStagePauseData& p, const MasterStage* stage) {
  // The caller asks IsPaused() first, so -1 does not arrive here; this catches -2 and below.
  if (p.Chapter < 0) return "chapter " + std::to_string(p.Chapter) + " is not a chapter";
  if (stage && !stage->Get(p.Chapter, p.Area, p.Floor))
    return "chapter " + std::to_string(p.Chapter) + ", area " + std::to_string(p.Area) + ", floor " +
           std::to_string(p.Floor) + " has no stage row";
  // Lists of different length are not mended by the caller, because nothing tells which level
  // belongs to which skill; the whole run goes instead.
  if (p.SkillTypes.size() != p.SkillLevels.size())
    return "SkillTypes holds " + std::to_string(p.SkillTypes.size()) + " skills but SkillLevels " +
           std::to_string(p.SkillLevels.size()) + " levels";
  if (p.Money < 0 || p.Exp < 0 || p.Hp < 0 || p.Time < 0 || p.Damage < 0 || p.HealNum < 0 || p.SkillResetNum < 0)
    return "a negative amount in the run";
  return "";
}

}  // namespace

std::vector<std::string> RepairSaveData(SaveData& data, const MasterStage* stage) {
  std::vector<std::string> repairs;

  SaveUserData& user = data.User;
  if (user.Gold < 0) {
    // The message is built before the assignment because it quotes the old value.
    repairs.push_back("User.Gold: " + std::to_string(user.Gold) + " is negative; set to 0");
    user.Gold = 0;
  }
  if (user.GetTalentIndexList.size() != user.GetTalentTypeList.size()) {
    // Cells and talents are paired by position, so only the common front part is usable: 5 cells
    // and 3 talents keep the first 3 of both. The loop below relies on the equal lengths.
    size_t n = std::min(user.GetTalentIndexList.size(), user.GetTalentTypeList.size());
    repairs.push_back("User.GetTalentIndexList and GetTalentTypeList differ in length; kept the first " +
                      std::to_string(n) + " cells");
    user.GetTalentIndexList.resize(n);
    user.GetTalentTypeList.resize(n);
  }
  // Walks from the back because erasing shifts only later entries, which are already checked. With
  // 3 entries it visits 2, 1, 0; with none the test fails at once, before the unsigned index could
  // be used.
  for (size_t i = user.GetTalentTypeList.size(); i-- > 0;) {
    TalentType t = user.GetTalentTypeList[i];
    if (IsDefined(t) && t != TalentType::None) continue;
    repairs.push_back("User.GetTalentTypeList[" + std::to_string(i) + "]: unknown talent " +
                      std::to_string(static_cast<int>(t)) + "; the cell was dropped");
    user.GetTalentTypeList.erase(user.GetTalentTypeList.begin() + static_cast<std::ptrdiff_t>(i));
    user.GetTalentIndexList.erase(user.GetTalentIndexList.begin() + static_cast<std::ptrdiff_t>(i));
  }

  auto& records = data.StageClear.ChapterAreaDatas;
  for (size_t i = records.size(); i-- > 0;) {
    if (IsDefined(records[i].Rank)) continue;
    repairs.push_back("StageClear.ChapterAreaDatas[" + std::to_string(i) + "].Rank: unknown rank " +
                      std::to_string(static_cast<int>(records[i].Rank)) + "; the record was dropped");
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
  }

  SaveStagePauseData& pause = data.StagePause;
  if (pause.IsPaused()) {
    // Unknown skills and impossible levels leave the rest of the run intact.
    if (pause.SkillTypes.size() == pause.SkillLevels.size()) {
      for (size_t i = pause.SkillTypes.size(); i-- > 0;) {
        SkillType s = pause.SkillTypes[i];
        // The marker values and None are rejected by name, since being a defined enumeration value
        // does not make them a skill to hold.
        bool known = IsDefined(s) && s != SkillType::_Min && s != SkillType::None && s != SkillType::_Max;
        if (known && pause.SkillLevels[i] > 0) continue;
        repairs.push_back("StagePause.SkillTypes[" + std::to_string(i) + "]: " +
                          (known ? "level " + std::to_string(pause.SkillLevels[i]) + " is not a level"
                                 : "unknown skill " + std::to_string(static_cast<int>(s))) +
                          "; the skill was dropped");
        pause.SkillTypes.erase(pause.SkillTypes.begin() + static_cast<std::ptrdiff_t>(i));
        pause.SkillLevels.erase(pause.SkillLevels.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    // Runs after the skills are mended, so a run that only lost a bad skill can still be resumed.
    if (std::string why = UnresumableBecause(pause, stage); !why.empty()) {
      repairs.push_back("StagePause: " + why + "; the suspended run was dropped");
      pause.Clear();
    }
  }
  return repairs;
}

std::string PrintableExcerpt(std::string_view text, size_t limit) {
  std::string out;
  out.reserve(std::min(text.size(), limit) + 3);
  for (size_t i = 0; i < text.size() && i < limit; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    out.push_back(c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?');
  }
  if (text.size() > limit) out += "...";
  return out;
}

}  // namespace pomra
