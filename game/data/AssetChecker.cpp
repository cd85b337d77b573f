/*
 * Checks the game's data and reports what is wrong as lines of text. One check per table compares
 * its rows with the enums and with the other tables they point to, adding to a shared list of
 * problems instead of stopping at the first. The entry points differ in where the tables come from
 * and how much is checked beyond them: named files, floor files, or prefabs and scenes. Tables
 * have to load before they can be compared, so a failed load is reported without the cross-checks.
 */
#include "game/data/AssetChecker.h"
#include "game/stage/FloorCheck.h"

#include "game/data/AssetFiles.h"
#include "game/data/AssetSanity.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/EnumNames.h"
#include "game/frame/GameDefine.h"
#include "game/frame/ResourceManager.h"
#include "game/player/PlayerSkillCheck.h"

namespace pomra {

namespace {

// Stories the game plays by id, not through the stage table.
constexpr int FIXED_STORY_IDS[] = {GameDefine::TUTORIAL_COMBO, GameDefine::TUTORIAL_TALENT, GameDefine::OPENING_STORY,
                                   GameDefine::ENDING_STORY};
// Motion presets the heroine's code asks for by name.
const char* const REQUIRED_MOTIONS[] = {"Idle01", "Run01", "Attack01", "Die01"};
// Like chapter 0, this chapter may have areas without a mission.
constexpr int HIDDEN_CHAPTER = 999;

// Collects the messages in one form, so a reader can go straight to the place: the table's source,
// then the row counted from 0 and the field, as in "source: rows[3].cost: must not be negative".
class Problems {
 public:
  void Row(const std::string& source, size_t row, const std::string& field, const std::string& what) {
    list.push_back(source + ": rows[" + std::to_string(row) + "]." + field + ": " + what);
  }
  void Table(const std::string& source, const std::string& what) { list.push_back(source + ": " + what); }
  std::vector<std::string> list;
};

// The enum also holds markers that are defined values but no skills, so being defined is not
// enough.
bool IsSkill(SkillType s) {
  return IsDefined(s) && s != SkillType::_Min && s != SkillType::None && s != SkillType::_Max;
}

bool IsBgm(SoundDefine::BgmType bgm) {
  // No music is a valid choice; any other kind needs sound data behind it.
  return bgm == SoundDefine::BgmType::None || SoundDefine::GetBgmData(bgm) != nullptr;
}

std::string Num(int v) { return std::to_string(v); }

void CheckPlayerParams(const MasterTables& t, Problems& p) {
  const auto& list = t.playerParams.NeedExp.GetList();
  if (list.empty()) p.Row(t.playerParams.source(), 0, "NeedExp.list", "no levels");
  // Each level is compared with the one before, hence the start at 1. Levels have to rise
  // strictly, while the experience may stay equal: 1, 2, 2 as levels is reported, 100, 100 as
  // values is not.
  for (size_t i = 1; i < list.size(); ++i) {
    std::string at = "NeedExp.list[" + std::to_string(i) + "]";
    if (list[i].Key <= list[i - 1].Key) p.Row(t.playerParams.source(), 0, at + ".Key", "levels must ascend");
    if (list[i].Value < list[i - 1].Value)
      p.Row(t.playerParams.source(), 0, at + ".Value", "needed experience must not fall");
  }
}

void CheckSkills(const MasterTables& t, Problems& p) {
  const auto& src = t.skill.source();
  for (size_t i = 0; i < t.skill.List.size(); ++i) {
    const auto& r = t.skill.List[i];
    if (!IsSkill(r.skillType)) p.Row(src, i, "skillType", Num(static_cast<int>(r.skillType)) + " is not a skill");
    if (r.maxLevel < 1) p.Row(src, i, "maxLevel", "must be at least 1");
    if (r.lotteryWeight < 0) p.Row(src, i, "lotteryWeight", "must not be negative");
    if (r.bodyId < 0 || r.hairId < 0 || r.topId < 0 || r.bottomId < 0)
      p.Row(src, i, "bodyId", "dress part ids must not be negative");
  }
  // The loop above finds rows without a valid skill; this one finds skills without a row.
  for (SkillType s : EnumValues<SkillType>())
    if (IsSkill(s) && !t.skill.Get(s))
      p.Table(src, "rows: no row for skill " + std::string(ToString(s)) + " (" + Num(static_cast<int>(s)) + ")");
  for (auto& problem : CheckSkillValues(t.skill)) p.list.push_back(std::move(problem));
}

void CheckCombos(const MasterTables& t, Problems& p) {
  const auto& src = t.combo.source();
  for (size_t i = 0; i < t.combo.List.size(); ++i) {
    const auto& r = t.combo.List[i];
    if (!IsDefined(r.comboType) || r.comboType == ComboType::None)
      p.Row(src, i, "comboType", Num(static_cast<int>(r.comboType)) + " is not a combo");
    auto slots = r.GetSlots();
    for (size_t k = 0; k < slots.size(); ++k) {
      // An unused slot is fine. The others are checked for being a skill first, and only then for
      // having a row, so one mistake gives one message.
      if (slots[k] == SkillType::None) continue;
      std::string field = "skillType" + std::to_string(k + 1);
      if (!IsSkill(slots[k]))
        p.Row(src, i, field, Num(static_cast<int>(slots[k])) + " is not a skill");
      else if (!t.skill.Get(slots[k]))
        p.Row(src, i, field, std::string(ToString(slots[k])) + " has no row in " + t.skill.source());
    }
    // A combo whose slots are all empty passes the loop above, so it is caught here.
    if (r.GetSkillList().empty()) p.Row(src, i, "skillType1", "a combo needs at least one skill");
  }
  for (ComboType c : EnumValues<ComboType>())
    if (c != ComboType::None && !t.combo.Get(c)) p.Table(src, "rows: no row for combo " + std::string(ToString(c)));
}

void CheckTalents(const MasterTables& t, Problems& p) {
  const auto& src = t.talent.source();
  for (size_t i = 0; i < t.talent.List.size(); ++i) {
    const auto& r = t.talent.List[i];
    // Start is a real talent type but is not expected in the table, so a row for it is reported
    // here and its absence is passed over below.
    if (!IsDefined(r.talentType) || r.talentType == TalentType::None || r.talentType == TalentType::Start)
      p.Row(src, i, "talentType", Num(static_cast<int>(r.talentType)) + " is not a talent");
    if (r.cost < 0) p.Row(src, i, "cost", "must not be negative");
  }
  for (TalentType k : EnumValues<TalentType>())
    if (k != TalentType::None && k != TalentType::Start && !t.talent.Get(k))
      p.Table(src, "rows: no row for talent " + std::string(ToString(k)));
}

void CheckMotions(const MasterTables& t, Problems& p) {
  const auto& src = t.playerMotionPreset.source();
  using E = MasterPlayerMotionPresetEntity;
  for (size_t i = 0; i < t.playerMotionPreset.List.size(); ++i) {
    const auto& r = t.playerMotionPreset.List[i];
    // Both ends are markers and not states themselves, so they are refused too.
    if (r.bodyMotion <= E::STATE_NONE || r.bodyMotion >= E::STATE_MAX)
      p.Row(src, i, "bodyMotion", Num(r.bodyMotion) + " is not a body state (1 to 6)");
    if (r.facialPreset.empty()) p.Row(src, i, "facialPreset", "empty");
  }
  for (const char* name : REQUIRED_MOTIONS)
    if (!t.playerMotionPreset.Get(name)) p.Table(src, std::string("rows: no motion preset \"") + name + "\"");
}

void CheckStory(const MasterTables& t, int id, const std::string& src, size_t row, const char* field, Problems& p) {
  // An id of zero or less means that no story is played, so only positive ids are looked up.
  if (id > 0 && !t.story.Has(id)) p.Row(src, row, field, "story " + Num(id) + " has no pages in " + t.story.source());
}

void CheckStages(const MasterTables& t, Problems& p) {
  const auto& src = t.stage.source();
  for (size_t i = 0; i < t.stage.List.size(); ++i) {
    const auto& r = t.stage.List[i];
    if (!t.chapter.Get(r.chapterId))
      p.Row(src, i, "chapterId", "chapter " + Num(r.chapterId) + " has no row in " + t.chapter.source());
    if (r.areaId < 1) p.Row(src, i, "areaId", "areas count from 1");
    if (!IsBgm(r.bgm)) p.Row(src, i, "bgm", Num(static_cast<int>(r.bgm)) + " is not a music kind");
    CheckStory(t, r.startStoryId, src, i, "startStoryId", p);
    CheckStory(t, r.endStoryId, src, i, "endStoryId", p);
  }
  // Floors are found by number 1 .. the area's row count.
  for (const auto& key : t.stage.GetChapterAreaList()) {
    const auto& rows = *t.stage.GetAreaRows(key.Chapter, key.Area);
    // The row count is taken as the highest floor number. An area with floors 1, 2 and 4 has three
    // rows, so floor 3 is reported as absent, and the gap shows up even though the count looks
    // right.
    for (int f = 1; f <= static_cast<int>(rows.size()); ++f) {
      if (t.stage.Get(key.Chapter, key.Area, f)) continue;
      // The area's rows are pointers into List, so the distance from its start is the row number.
      // The message names the area's first row, as an absent floor has no row of its own.
      size_t row = static_cast<size_t>(rows.front() - t.stage.List.data());
      p.Row(src, row, "floor",
            "chapter " + Num(key.Chapter) + " area " + Num(key.Area) + " has " + Num(static_cast<int>(rows.size())) +
                " rows but no floor " + Num(f));
    }
    if (key.Chapter != 0 && key.Chapter != HIDDEN_CHAPTER && !t.areaMission.Get(key.Chapter, key.Area)) {
      size_t row = static_cast<size_t>(rows.front() - t.stage.List.data());
      p.Row(src, row, "areaId",
            "chapter " + Num(key.Chapter) + " area " + Num(key.Area) + " has no mission in " + t.areaMission.source());
    }
  }
}

void CheckChapters(const MasterTables& t, Problems& p) {
  for (size_t i = 0; i < t.chapter.List.size(); ++i)
    if (!IsBgm(t.chapter.List[i].bgm))
      p.Row(t.chapter.source(), i, "bgm", Num(static_cast<int>(t.chapter.List[i].bgm)) + " is not a music kind");
}

void CheckMissions(const MasterTables& t, Problems& p) {
  for (size_t i = 0; i < t.areaMission.List.size(); ++i) {
    const auto& r = t.areaMission.List[i];
    // A highest floor of 0 means the stage table has no rows for that area. CheckStages looks the
    // other way, from areas to missions.
    if (t.stage.GetMaxFloorNum(r.chapterId, r.areaId) == 0)
      p.Row(t.areaMission.source(), i, "areaId",
            "chapter " + Num(r.chapterId) + " area " + Num(r.areaId) + " has no floors in " + t.stage.source());
  }
}

void CheckStories(const MasterTables& t, Problems& p) {
  // No table row refers to these stories, so the other checks would not notice if their pages were
  // gone.
  for (int id : FIXED_STORY_IDS)
    if (!t.story.Has(id)) p.Table(t.story.source(), "rows: no pages for story " + Num(id));
}

void CheckHomeMessages(const MasterTables& t, Problems& p) {
  for (size_t i = 0; i < t.homeMessage.List.size(); ++i) {
    const auto& r = t.homeMessage.List[i];
    // A message may go without a motion; a name that is given must exist.
    if (!r.motionName.empty() && !t.playerMotionPreset.Get(r.motionName))
      p.Row(t.homeMessage.source(), i, "motionName",
            "\"" + r.motionName + "\" has no row in " + t.playerMotionPreset.source());
  }
}

}  // namespace

// Expects tables that have loaded. All checks run whatever the earlier ones found, so one pass
// shows the whole list, in the order of the calls below.
std::vector<std::string> CheckMasterTables(const MasterTables& t) {
  Problems p;
  CheckPlayerParams(t, p);
  CheckSkills(t, p);
  CheckCombos(t, p);
  CheckTalents(t, p);
  CheckMotions(t, p);
  CheckStages(t, p);
  CheckChapters(t, p);
  CheckMissions(t, p);
  CheckStories(t, p);
  CheckHomeMessages(t, p);
  for (auto& problem : CheckTableSanity(t)) p.list.push_back(std::move(problem));
  return p.list;
}

namespace {

// Prints every error, or else each table's row count; true when all passed.
bool ReportTables(std::ostream& out, const MasterTables& tables, const std::vector<std::string>& errors) {
  // The row counts appear only when there is nothing to complain about, so errors are not buried
  // among them.
  for (const auto& e : errors) out << e << "\n";
  if (!errors.empty()) return false;
  for (const auto& name : MasterTables::TableNames()) {
    int n = tables.RowCount(name);
    out << name << ": " << n << (n == 1 ? " row" : " rows") << "\n";
  }
  return true;
}

}  // namespace

int CheckAssets(std::ostream& out, const MasterTextLoader& loader) {
  MasterTables tables;
  std::vector<std::string> errors;
  // Load fills the errors itself when it fails; when it succeeds, the result of the checks takes
  // their place. The return value serves as an exit code, 0 for passed.
  if (tables.Load(loader, errors)) errors = CheckMasterTables(tables);
  return ReportTables(out, tables, errors) ? 0 : 1;
}

// Only tries whether the tables can be loaded from the game's resources. The tables are dropped on
// return and no cross-checks are run, so true does not mean that CheckMasterTables would find
// nothing.
bool LoadMasterTablesForStart(std::vector<std::string>& errors) {
  MasterTables tables;
  return tables.Load(MasterDataManager::ResourceLoader(), errors);
}

int CheckAssetsAt(std::ostream& out, const std::string& assetsRoot) {
  // The tables come first, and a failure there ends the check, since floor files are compared with
  // the stage table.
  if (int failed = CheckAssets(out, MasterFileLoader(assetsRoot))) return failed;
  // The designers' floor files, against the stage table they serve.
  MasterTables tables;
  std::vector<std::string> errors;
  // Loaded a second time because CheckAssets keeps its tables to itself. The result is not tested
  // here: errors from loading land in the same list as those of the floor files and are printed
  // below.
  tables.Load(MasterFileLoader(assetsRoot), errors);
  const int floors = CheckFloorFiles(assetsRoot, tables, errors);
  for (const auto& e : errors) out << e << "\n";
  if (!errors.empty()) return 1;
  out << "Floors: " << floors << (floors == 1 ? " file" : " files") << "\n";
  return 0;
}

int CheckAssets(std::ostream& out) {
  const std::string root = ResourceManager::AssetsRoot();
  MasterTables tables;
  std::vector<std::string> errors;
  // Named files are looked up through the tables, so that check needs a successful load.
  if (tables.Load(MasterFileLoader(root), errors)) {
    errors = CheckMasterTables(tables);
    for (auto& e : CheckNamedFiles(tables)) errors.push_back(std::move(e));
  }
  DocumentCounts counts;
  // Prefabs and scenes are built from the asset root without the tables, so they are checked even
  // when loading failed, and both kinds of error come out in one report.
  for (auto& e : CheckDocumentsBuild(root, counts)) errors.push_back(std::move(e));
  if (!ReportTables(out, tables, errors)) return 1;
  // Reached only without errors; the counts were filled in by CheckDocumentsBuild.
  out << "Prefabs: " << counts.templates << " templates built\n";
  out << "Scenes: " << counts.scenes << " scenes built\n";
  return 0;
}

}  // namespace pomra
