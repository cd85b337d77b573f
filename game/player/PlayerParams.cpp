/*
 * Computes the heroine's statistics from master rows, talents copied at creation and the run's
 * skill levels. Create sets the base values and ApplyTalent adds the talents once; after that the
 * getters derive their results from the current levels, so a skill gained through AddSkillLevel
 * shows at the next call. Experience takes two steps: AddExp collects it and ApplyExp turns the
 * total into a level. ApplyPauseData replays a saved run through the same methods, then puts back
 * the saved hit points.
 */
#include "game/player/PlayerParams.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/EnumNames.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/Utils.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra {

namespace {

// Truncation toward zero, saturating instead of overflowing on absurd data.
int Trunc(double v) {
  // Only NaN differs from itself. It and out-of-range values are caught here because casting them
  // to int is undefined.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

const std::array<SkillType, 4>& PlayerParams::CircleSkillTypes() {
  static const std::array<SkillType, 4> types{SkillType::CircleFire, SkillType::CircleIce, SkillType::CircleThunder,
                                              SkillType::CircleAir};
  return types;
}

const std::array<SkillType, 4>& PlayerParams::BulletElemSkillTypes() {
  static const std::array<SkillType, 4> types{SkillType::BulletFire, SkillType::BulletIce, SkillType::BulletThunder,
                                              SkillType::BulletAir};
  return types;
}

const std::array<SkillType, 4>& PlayerParams::PetElemSkillTypes() {
  // Air before thunder: the drones' places follow this order.
  static const std::array<SkillType, 4> types{SkillType::SubFire, SkillType::SubIce, SkillType::SubAir,
                                              SkillType::SubThunder};
  return types;
}

// Dereferences the manager at once, so it must exist before this constructor runs.
PlayerParams::PlayerParams() : PlayerParams(*MasterDataManager::Instance(), SaveDataManager::Data().User) {}

// The skill parameters are set up before Create because GetMaxHp, called in there, already asks
// them for levels.
PlayerParams::PlayerParams(const MasterTables& tables, const SaveUserData& user) : _skillParam(&tables.skill) {
  Create(tables, user);
}

void PlayerParams::Create(const MasterTables& tables, const SaveUserData& user) {
  _level = 1;
  _bulletElems.fill(ElementType::None);
  // Four places suffice, since AddSkillLevel enters a bullet skill once only.
  _currentBulletSkillTypeList.reserve(BulletElemSkillTypes().size());
  _master = &tables.playerParams;

  for (int i = 0; i < TALENT_SLOT_NUM; ++i) {
    auto type = static_cast<TalentType>(i);
    // Copied, so talents bought later do not reach a run already under way.
    _talentNum[i] = user.GetTalentNum(type);
    const MasterTalentEntity* row = tables.talent.Get(type);
    _talentValue[i] = row ? row->value : 0;
    if (!row && _talentNum[i] > 0)
      engine::Log::Error(tables.talent.source() + ": no row for the owned talent " + std::string(ToString(type)));
  }
  for (int i = 0; i < COMBO_SLOT_NUM; ++i) {
    _comboRows[i] = tables.combo.Get(static_cast<ComboType>(i));
    // Built now so that no check during play builds it.
    if (_comboRows[i]) _comboRows[i]->GetSkillList();
  }
  // Row kept for GetHealBonus; it may be null, which leaves only the talent bonus there.
  _strongHeart = _skillParam.GetMaster(SkillType::StrongHeart);

  _gameStartHp = _master->DefaultMaxHp;
  _currentHp = GetMaxHp();
  _defaultCriticalRate = _master->DefaultCriticalRate;
  // The talent replaces the base bonus; owning it twice changes nothing.
  _criticalAtkRate = GetTalentNum(TalentType::CriticalUp01) > 0 ? GetTalentValue(TalentType::CriticalUp01)
                                                                : _master->DefaultCriticalAtkRate;
  _attack = _master->DefaultAttack;
  _defence = _master->DefaultDefence;
  _avoidRate = 0;
  // Comes last because it adds to the attack, defence and avoid values set above. A second call
  // would add the talents again.
  ApplyTalent();
}

void PlayerParams::ApplyTalent() {
  // Copies times value: two copies of a talent worth 100 on a base of 600 start her with 800 hit
  // points.
  auto total = [this](TalentType t) { return GetTalentValue(t) * GetTalentNum(t); };
  _gameStartHp = _master->DefaultMaxHp + total(TalentType::Hp01) + total(TalentType::Hp02);
  _currentHp = _gameStartHp;
  _attack += total(TalentType::Attack01) + total(TalentType::Attack02) + total(TalentType::Attack03);
  _talentHealBonus += total(TalentType::Heal01);
  _avoidRate += total(TalentType::Avoid01);
  _defence += total(TalentType::Defence01) + total(TalentType::Defence02);
}

int PlayerParams::GetTalentNum(TalentType type) const { return IsTalentSlot(type) ? _talentNum[TalentSlot(type)] : 0; }

int PlayerParams::GetTalentValue(TalentType type) const {
  return IsTalentSlot(type) ? _talentValue[TalentSlot(type)] : 0;
}

int PlayerParams::GetTalentPercentBonus(TalentType type, int origin) const {
  // Copies only switch the bonus on here; a second one does not raise it.
  if (GetTalentNum(type) <= 0) return 0;
  return Utils::AddPercent(origin, GetTalentValue(type)) - origin;
}

float PlayerParams::SkillValue(SkillType type) const {
  // Without a row the value is 0, so the bonus formulas fall back to the base value.
  const MasterSkillEntity* row = _skillParam.GetMaster(type);
  return row ? row->value : 0.0f;
}

void PlayerParams::AddCurrentHp(int add) {
  _currentHp += add;
  // Holds only the top, against the maximum at this moment; SubCurrentHp holds the bottom at 0.
  if (_currentHp > GetMaxHp()) _currentHp = GetMaxHp();
}

void PlayerParams::SubCurrentHp(int sub) {
  _currentHp -= sub;
  if (_currentHp < 0) _currentHp = 0;
}

int PlayerParams::GetMaxHp() const {
  int lv = GetSkillLevel(SkillType::HpBoost);
  // Levels add up on the starting hit points and do not compound: 800 with value 25 at level 2 is
  // 800 + 400 = 1200.
  return _gameStartHp + Trunc(static_cast<double>(SkillValue(SkillType::HpBoost)) * 0.01 * _gameStartHp * lv);
}

void PlayerParams::AddSkillLevel(SkillType type, int addLevel) {
  // Taken before the level changes, since the maximum depends on it. At 500 of 800, a rise to 1000
  // leaves her at 700 of 1000.
  int before = GetMaxHp();
  _skillParam.AddLevel(type, addLevel);
  // A maximum gained is gained as current hit points too.
  _currentHp += GetMaxHp() - before;
  if (_currentHp > GetMaxHp()) _currentHp = GetMaxHp();
  for (SkillType t : BulletElemSkillTypes()) {
    if (t != type) continue;
    // Bullet skills are listed in the order first gained; further levels add no entry.
    // GetBulletElemTypes relies on both.
    bool known = false;
    for (SkillType held : _currentBulletSkillTypeList) known = known || held == type;
    if (!known) _currentBulletSkillTypeList.push_back(type);
  }
}

const MasterSkillEntity* PlayerParams::GetSkillData(SkillType type) const { return _skillParam.GetMaster(type); }

void PlayerParams::AddExp(int exp) {
  // The bonus is truncated per call: 25 with a 10 percent talent becomes 27. The level stays as it
  // is until ApplyExp.
  if (GetTalentNum(TalentType::ExpBonus01) > 0)
    exp += Trunc(static_cast<double>(exp * GetTalentValue(TalentType::ExpBonus01)) * 0.01);
  _exp += exp;
}

void PlayerParams::ApplyExp() {
  // Values are running totals and the last entry reached wins, so the list must ascend. With
  // totals 0, 50 and 120 for levels 1 to 3, 70 experience gives level 2, 20 into the level, and 70
  // from its start to the next.
  const auto& list = _master->NeedExp.GetList();
  for (const auto& pair : list)
    if (pair.Value <= _exp) _level = pair.Key;
  int current = 0;
  const MasterPlayerParams::NeedExpPair* next = nullptr;
  for (const auto& pair : list) {
    if (pair.Key == _level) current = pair.Value;
    if (pair.Key == _level + 1 && !next) next = &pair;
  }
  _currentExpDiff = _exp - current;
  // At the last level there is no next entry and the need is 0, so a caller dividing by it must
  // check first.
  _needNextExpDiff = next ? next->Value - current : 0;
}

int PlayerParams::GetAttack(bool isCritical) const {
  // Each bonus below is a share of this base, not of the sum so far, so they add up and do not
  // multiply.
  const int o = _attack;
  const float big =
      static_cast<float>(GetSkillLevel(SkillType::AttackBoostBig)) * SkillValue(SkillType::AttackBoostBig);
  const float small =
      static_cast<float>(GetSkillLevel(SkillType::AttackBoostSmall)) * SkillValue(SkillType::AttackBoostSmall);
  double r = (static_cast<double>(big) * 0.01 + static_cast<double>(small) * 0.01) * o + o;
  if (GetSkillLevel(SkillType::Adrenaline) >= 1) {
    int max = GetMaxHp();
    // Adds the lost share of hit points: at 200 of 800 an attack of 100 gains 75. The skill's
    // level does not scale it.
    if (max > 0) r += static_cast<float>(max - _currentHp) / static_cast<float>(max) * static_cast<float>(o);
  }
  if (isCritical) r += Utils::AddPercent(o, _criticalAtkRate) - o;
  // Applies while the floor timer is under the limit; ResetStageStartTime makes it available
  // again.
  if (GetTalentNum(TalentType::StartDush01) >= 1 && _stageStartTime < START_DUSH_TIME)
    r += Utils::AddPercent(o, GetTalentValue(TalentType::StartDush01)) - o;
  return Trunc(r);
}

float PlayerParams::GetCriticalRate() const {
  // Skill values are percentages of this base, not points: base 10 with value 20 at level 2 gives
  // 14.
  const int c = _defaultCriticalRate;
  const double big =
      static_cast<double>(SkillValue(SkillType::CriticalBig)) * 0.01 * (GetSkillLevel(SkillType::CriticalBig) * c);
  const double small = static_cast<double>(SkillValue(SkillType::CriticalSmall)) *
                       (static_cast<double>(GetSkillLevel(SkillType::CriticalSmall) * c) * 0.01);
  return static_cast<float>(big + c + small);
}

bool PlayerParams::LotteryCritical() const {
  int r = PomraRandom::Range(0, 100);
  // Strictly greater, so a rate of 15 wins on 0 to 14 and a rate of 0 never wins.
  return GetCriticalRate() > static_cast<float>(r);
}

bool PlayerParams::LotteryHeadShot() const { return LotteryHeadShot(PlayerStageQuery::IsBossFloor()); }

bool PlayerParams::LotteryHeadShot(bool isBossFloor) const {
  // Returns before drawing, so these cases leave the random sequence where it was.
  if (isBossFloor || GetSkillLevel(SkillType::HeadShot) == 0) return false;
  int r = PomraRandom::Range(0, 100);
  // The level does not raise the chance, and a value of 12.5 counts as 12.
  return r < Trunc(SkillValue(SkillType::HeadShot));
}

int PlayerParams::GetDefence() const {
  // Flat points, not a percentage: value 5 at level 3 adds 15.
  return _defence + Trunc(SkillValue(SkillType::DefenceUp) * static_cast<float>(GetSkillLevel(SkillType::DefenceUp)));
}

bool PlayerParams::LotteryAvoid() const {
  // Always draws: the order of draws after it depends on it.
  int r = PomraRandom::Range(0, 100);
  // Skill and talent add as percentage points: 7.5 at level 2 plus a talent total of 5 is 20.
  float rate = SkillValue(SkillType::AvoidanceUp) * static_cast<float>(GetSkillLevel(SkillType::AvoidanceUp)) +
               static_cast<float>(_avoidRate);
  return rate > static_cast<float>(r);
}

float PlayerParams::GetHealBonus(float healHp) const {
  float strong = _strongHeart ? static_cast<float>(GetSkillLevel(SkillType::StrongHeart)) * _strongHeart->value : 0.0f;
  float rate = strong + static_cast<float>(_talentHealBonus);
  // Only the extra is returned, fraction included: a rate of 30 on a heal of 200 gives 60.
  return static_cast<float>(static_cast<double>(rate * healHp) * 0.01);
}

float PlayerParams::GetBulletDuration() const {
  float d = _master->DefaultBulletDurationSec;
  // The talent shortens the cycle first and the skill then cuts what is left: 1 second less 10
  // percent, less 20 percent, is 0.72 and not 0.7.
  d = static_cast<float>(d - d * 0.01 * GetTalentValue(TalentType::AttackSpeed01) *
                                 GetTalentNum(TalentType::AttackSpeed01));
  float boost =
      static_cast<float>(GetSkillLevel(SkillType::AttackSpeedBoost)) * SkillValue(SkillType::AttackSpeedBoost);
  return static_cast<float>(d - d * (static_cast<double>(boost) * 0.01));
}

float PlayerParams::GetMoveSpeed() const {
  float s = _master->DefaultPlayerMoveSpeed;
  // One copy is enough; further copies do not add speed.
  if (GetTalentNum(TalentType::SpeedUp01) > 0)
    return static_cast<float>(s + static_cast<double>(s * static_cast<float>(GetTalentValue(TalentType::SpeedUp01))) *
                                      0.01);
  return s;
}

int PlayerParams::GetSkillHealHp() const {
  float h =
      static_cast<float>(static_cast<double>(SkillValue(SkillType::HPHeal) * static_cast<float>(GetMaxHp())) * 0.01);
  // Heal and bonus are summed before the single truncation, so their fractions can still make up a
  // whole point.
  return Trunc(h + GetHealBonus(h));
}

const MasterComboEntity* PlayerParams::GetComboData(ComboType combo) const {
  int i = static_cast<int>(combo);
  // ComboType::None equals the slot count, so it falls outside and yields null.
  return i >= 0 && i < COMBO_SLOT_NUM ? _comboRows[i] : nullptr;
}

bool PlayerParams::IsComboActive(ComboType combo) const {
  const MasterComboEntity* row = GetComboData(combo);
  if (!row) return false;
  // One skill below level 1 breaks the combo. A row with an empty list counts as active.
  for (SkillType t : row->GetSkillList())
    if (GetSkillLevel(t) < 1) return false;
  return true;
}

const PlayerParams::BulletElems& PlayerParams::GetBulletElemTypes() {
  // Cleared first, so with two bullet skills held, slots 2 and 3 read None.
  _bulletElems.fill(ElementType::None);
  size_t i = 0;
  for (SkillType t : _currentBulletSkillTypeList)
    if (i < _bulletElems.size()) _bulletElems[i++] = PlayerSkillParams::GetElemtType(t);
  return _bulletElems;
}

const PlayerParams::SkillLevelDic& PlayerParams::GetCircleSkillLevelDic() {
  // Skills at level 0 keep their entry, so an index means the same skill on every call. The buffer
  // is shared and refilled each time.
  for (size_t i = 0; i < CircleSkillTypes().size(); ++i)
    _circleSkillLevelDic[i] = {CircleSkillTypes()[i], GetSkillLevel(CircleSkillTypes()[i])};
  return _circleSkillLevelDic;
}

const PlayerParams::SkillLevelDic& PlayerParams::GetPetSkillLevelDic() {
  for (size_t i = 0; i < PetElemSkillTypes().size(); ++i)
    _petSkillLevelDic[i] = {PetElemSkillTypes()[i], GetSkillLevel(PetElemSkillTypes()[i])};
  return _petSkillLevelDic;
}

void PlayerParams::OnUpdate() { UpdateStageTime(engine::Time::deltaTime()); }

void PlayerParams::ApplyPauseData(const SaveStagePauseData& data) {
  if (!data.IsPaused()) return;
  // The shorter list decides, so a skill without a saved level is skipped.
  size_t n = std::min(data.SkillTypes.size(), data.SkillLevels.size());
  // Adds to the present levels, which is why the parameters must be fresh.
  for (size_t i = 0; i < n; ++i) AddSkillLevel(data.SkillTypes[i], data.SkillLevels[i]);
  // Set directly, because AddExp would apply the talent bonus to it a second time.
  _exp = data.Exp;
  ApplyExp();
  // Must stay last: the skills replayed above raise the current hit points as they raise the
  // maximum.
  _currentHp = data.Hp;
}

void PlayerParams::FillPauseSource(StagePauseSource& source) const {
  source.exp = _exp;
  source.hp = _currentHp;
  source.playerRandomCount = GetRandomCount();
  const PlayerSkillParams* skills = &_skillParam;
  // Captures a pointer into this object, so the source must not be asked for levels after it is
  // gone. Levels are read when asked, while the values above are copied now.
  source.skillLevel = [skills](SkillType t) { return skills->GetLevel(t); };
}

}  // namespace pomra
