/*
 * Keeps a level and a table row per skill in arrays indexed by the skill's enum value, and draws
 * the skills to offer. The constructor marks which slots are in use and fetches their rows;
 * AddLevel then changes levels, which the draws read to leave out skills at their maximum. All
 * three draws take their numbers from GetRandom, so SetRandParam should be called before the first
 * of them.
 */
#include "game/player/PlayerSkillParams.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/EnumNames.h"
#include "game/frame/Utils.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra {

// Built on the first call and then shared. Its order decides the order of GetedSkillList and of
// the pool in LotteryNext, so changing it changes what a given seed draws.
const std::vector<SkillType>& PlayerSkillParams::SkillTypes() {
  static const std::vector<SkillType> types =
      Utils::GetArray<SkillType>({SkillType::_Min, SkillType::_Max, SkillType::None});
  return types;
}

const std::array<SkillType, 4>& PlayerSkillParams::AngelSkillTypes() {
  static const std::array<SkillType, 4> types{SkillType::AttackBoostBig, SkillType::AttackSpeedBoost,
                                              SkillType::CriticalBig, SkillType::HpBoost};
  return types;
}

const std::array<SkillType, 10>& PlayerSkillParams::DevilSkillTypes() {
  static const std::array<SkillType, 10> types{
      SkillType::AttackBoostBig, SkillType::AttackSpeedBoost, SkillType::CriticalBig, SkillType::HpBoost,
      SkillType::PlusForward,    SkillType::BulletFire,       SkillType::BulletIce,   SkillType::BulletAir,
      SkillType::BulletThunder,  SkillType::ExtraLife};
  return types;
}

// The row pointers lead into the table and GetMaster hands them out, so the table must outlive
// this object and keep its rows in place.
PlayerSkillParams::PlayerSkillParams(const MasterSkill* master) : _master(master) {
  if (!_master) _master = &MasterDataManager::Instance()->skill;
  for (SkillType t : SkillTypes()) {
    if (!IsSlot(t)) continue;
    _declared[Slot(t)] = true;
    _rows[Slot(t)] = _master ? _master->Get(t) : nullptr;
  }
}

int PlayerSkillParams::GetLevel(SkillType type) const {
  return IsSlot(type) && _declared[Slot(type)] ? _skillLevelDic[Slot(type)] : 0;
}

void PlayerSkillParams::AddLevel(SkillType type, int add) {
  if (!IsSlot(type) || !_declared[Slot(type)]) {
    engine::Log::Warning("スキルが無い type = " + std::string(ToString(type)));
    return;
  }
  _skillLevelDic[Slot(type)] += add;
}

const MasterSkillEntity* PlayerSkillParams::GetMaster(SkillType type) const {
  return IsSlot(type) ? _rows[Slot(type)] : nullptr;
}

std::vector<SkillType> PlayerSkillParams::GetedSkillList() const {
  std::vector<SkillType> list;
  for (SkillType t : SkillTypes())
    for (int i = 0; i < GetLevel(t); ++i) list.push_back(t);
  return list;
}

// A skill without a row counts as not below its maximum, which keeps it out of the angel and devil
// draws.
bool PlayerSkillParams::IsBelowMax(SkillType type) const {
  const MasterSkillEntity* row = GetMaster(type);
  return row && GetLevel(type) < row->maxLevel;
}

std::vector<SkillType> PlayerSkillParams::LotteryNext(int num) {
  return LotteryNext(num, PlayerStageQuery::Chapter(), PlayerStageQuery::Area());
}

std::vector<SkillType> PlayerSkillParams::LotteryNext(int num, int chapter, int area) {
  std::vector<SkillType> pool;
  for (SkillType t : SkillTypes()) {
    const MasterSkillEntity* row = GetMaster(t);
    if (!row || GetLevel(t) >= row->maxLevel) continue;
    // A row with chapter 2 and area 3 opens at chapter 2 area 3, stays closed at chapter 2 area 2,
    // and is open in any area of chapter 3.
    bool unlocked = row->chapterId < chapter || (row->chapterId == chapter && area >= row->areaId);
    if (!unlocked) continue;
    // A skill enters once per point of weight, so weights 3 and 1 give chances of 3/4 and 1/4. A
    // weight of zero or less adds nothing.
    pool.insert(pool.end(), static_cast<size_t>(std::max(0, row->lotteryWeight)), t);
  }
  // Slots the pool cannot fill keep this heal.
  std::vector<SkillType> offers(static_cast<size_t>(std::max(0, num)), SkillType::HPHeal);
  for (auto& offer : offers) {
    if (pool.empty()) break;
    int k = GetRandom(static_cast<int>(pool.size()));
    offer = pool[static_cast<size_t>(k)];
    // Removes every copy of the drawn skill so it cannot be drawn twice. offer refers into offers,
    // not pool, so the compared value stays put while pool shifts.
    pool.erase(std::remove(pool.begin(), pool.end(), offer), pool.end());
  }
  return offers;
}

// Slots before firstSlot stay heals: num = 3 and firstSlot = 1 give one heal and two draws.
// Candidates have equal odds, and erasing one entry is enough because the callers' lists hold no
// duplicates.
std::vector<SkillType> PlayerSkillParams::DrawDistinct(int num, std::vector<SkillType> candidates, int firstSlot) {
  std::vector<SkillType> offers(static_cast<size_t>(std::max(0, num)), SkillType::HPHeal);
  for (size_t i = static_cast<size_t>(std::max(0, firstSlot)); i < offers.size(); ++i) {
    if (candidates.empty()) break;
    int k = GetRandom(static_cast<int>(candidates.size()));
    offers[i] = candidates[static_cast<size_t>(k)];
    candidates.erase(candidates.begin() + k);
  }
  return offers;
}

std::vector<SkillType> PlayerSkillParams::LotteryAngel(int num) {
  std::vector<SkillType> candidates;
  for (SkillType t : AngelSkillTypes())
    if (IsBelowMax(t)) candidates.push_back(t);
  // The angel always offers a heal first.
  return DrawDistinct(num, std::move(candidates), 1);
}

// Only the maximum level limits this list; chapter, area and lottery weight play no part, unlike
// in LotteryNext.
std::vector<SkillType> PlayerSkillParams::LotteryDevil(int num) {
  std::vector<SkillType> candidates;
  for (SkillType t : DevilSkillTypes())
    if (IsBelowMax(t)) candidates.push_back(t);
  return DrawDistinct(num, std::move(candidates), 0);
}

void PlayerSkillParams::SetRandParam(uint64_t seed, uint32_t counter) {
  if (_random)
    _random->InitializeInstance(seed, counter);
  else
    _random = std::make_unique<PomraRandom>(seed, counter);
}

// max must be above 0 and is exclusive, since the result indexes a list of max entries. Before
// SetRandParam the numbers come from the shared generator and GetRandomCount stays 0.
int PlayerSkillParams::GetRandom(int max) {
  if (_random) return _random->RangeInt(0, max);
  engine::Log::Warning("スキル用乱数未初期化");
  return PomraRandom::Range(0, max);
}

ElementType PlayerSkillParams::GetElemtType(SkillType type) {
  switch (type) {
    case SkillType::BulletFire:
    case SkillType::CircleFire:
      return ElementType::Fire;
    case SkillType::BulletIce:
    case SkillType::CircleIce:
      return ElementType::Ice;
    case SkillType::BulletThunder:
    case SkillType::CircleThunder:
      return ElementType::Thunder;
    case SkillType::BulletAir:
    case SkillType::CircleAir:
      return ElementType::Air;
    default:
      return ElementType::None;
  }
}

}  // namespace pomra
