// What a floor and an area pay: the heal drop, the floor gold, the clear
// rank and its record.

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/stage/StageControllerImpl.h"
#include "game/stage/StageEnemyLink.h"
#include "game/stage/StagePlayerLink.h"

namespace pomra {

namespace {

constexpr int32_t HEAL_PRIORITY_MAX = 999;

const char* RankName(ClearRank r) {
  switch (r) {
    case ClearRank::S: return "S";
    case ClearRank::A: return "A";
    case ClearRank::B: return "B";
    case ClearRank::C: return "C";
    default: return "";
  }
}

struct CarrierState {
  bool seeded = false;
  std::mt19937 platform{std::random_device{}()};
};

CarrierState& Carrier() {
  static CarrierState s;
  return s;
}

}  // namespace

void CarrierRandom::Seed(std::optional<int64_t> seed) { Carrier().seeded = seed.has_value(); }

float CarrierRandom::Value(uint64_t runSeed, int32_t floor) {
  CarrierState& s = Carrier();
  if (!s.seeded) return std::uniform_real_distribution<float>(0.0f, 1.0f)(s.platform);
  // Worked out afresh on every floor from what the snapshot keeps (the run's
  // seed) and the floor: a run resumed on a floor picks the carrier the
  // uninterrupted run picked there. Apart from the run's generators, so it
  // never shifts their draws.
  const uint64_t mixed = (runSeed ^ 0x9E3779B97F4A7C15ull) + static_cast<uint64_t>(floor) * 0xBF58476D1CE4E5B9ull;
  PomraRandom floorRandom(mixed, 0);
  return floorRandom.RangeFloat(0.0f, 1.0f);
}

void StageController::SetCarrierSeed(std::optional<int64_t> seed) { CarrierRandom::Seed(seed); }

int StageController::ChooseHealCarrier(std::span<const int32_t> priorities, float u) {
  int64_t sum = 0;
  for (int32_t p : priorities) sum += p;
  float v = static_cast<float>(sum) * u;
  for (size_t i = 0; i < priorities.size(); ++i) {
    const int32_t p = priorities[i];
    if (p >= HEAL_PRIORITY_MAX) return static_cast<int>(i);
    if (v < static_cast<float>(p)) return static_cast<int>(i);
    v -= static_cast<float>(p);
  }
  return -1;
}

void StageController::ChooseHealDrop() {
  const int32_t r = PomraRandom::Range(0, 100);
  _impl->record.healDraws += 1;
  _healCarrier = nullptr;
  if (!_currentMasterStage || r > _currentMasterStage->healRate) return;
  std::vector<int32_t> priorities;
  priorities.reserve(_enemys.size());
  for (EnemyBase* e : _enemys) priorities.push_back(StageEnemyLink::HealDropPriority(e));
  const PomraRandom* run = PomraRandom::GetInstance();
  const int chosen = ChooseHealCarrier(priorities, CarrierRandom::Value(run ? run->Seed() : 0, _floorNum));
  if (chosen < 0) return;
  _healCarrier = _enemys[static_cast<size_t>(chosen)];
  StageEnemyLink::SetHealValue(_healCarrier, _currentMasterStage->healValue);
  _impl->record.healCarrierFloors.push_back(_floorNum);
}

void StageController::LogDraws(const char* when) const {
  // For comparing runs (a resumed one against the uninterrupted one): where
  // the run's generators stand at the floor's turning points.
  const PomraRandom* r = PomraRandom::GetInstance();
  const PlayerController* p = GetPlayerController();
  const auto carrier = std::find(_enemys.begin(), _enemys.end(), _healCarrier);
  const long carrierIndex = _healCarrier ? static_cast<long>(carrier - _enemys.begin()) : -1;
  engine::Log::Debug("[stagecontroller] floor " + std::to_string(_floorNum) + " " + when + ": draws " +
                     std::to_string(r ? r->Count() : 0) + ", lottery draws " +
                     std::to_string(p ? StagePlayerLink::GetRandomCount(p) : 0) + ", heal carrier " +
                     std::to_string(carrierIndex) + ", clear time " +
                     std::to_string(p ? StagePlayerLink::ClearTime(p) : 0.0f) + ", hp " +
                     std::to_string(p ? StagePlayerLink::CurrentHp(p) : 0));
}

ClearRank StageController::GetClearRank() const {
  const PlayerController* p = GetPlayerController();
  const float time = p ? StagePlayerLink::ClearTime(p) : 0;
  const int32_t damage = p ? StagePlayerLink::TotalDamage(p) : 0;
  const int32_t dress = p ? StagePlayerLink::SameDressTypeNum(p) : 1;
  const MasterAreaMissionEntity* row = MasterDataManager::Instance()->areaMission.Get(Chapter(), AreaId());
  if (!row) {
    // Chapter 0 rates S on every measure without a row; elsewhere the row
    // is required (the asset check refuses an area without one).
    if (Chapter() == 0) return ClearRank::S;
    MasterAreaMissionEntity none;
    return none.GetTotalRank(time, damage, dress, Chapter());
  }
  return row->GetTotalRank(row->GetClearTimeRank(time, Chapter()), row->GetTotalDamageRank(damage, Chapter()),
                           MasterAreaMissionEntity::GetDressRank(dress, Chapter()));
}

int32_t StageController::FixGoldBonus(int32_t gold) const {
  if (!SaveDataManager::HasInstance() || SaveDataManager::Data().User.GetTalentNum(TalentType::MoneyBonus01) <= 0)
    return gold;
  const MasterTalentEntity* talent = MasterDataManager::Instance()->talent.Get(TalentType::MoneyBonus01);
  if (!talent) return gold;
  const int32_t product = gold * talent->value;
  return gold + static_cast<int32_t>(static_cast<float>(product) * 0.01f);
}

void StageController::ApplySaveGameClear() {
  const ClearRank rank = GetClearRank();
  const MasterAreaMissionEntity* row = MasterDataManager::Instance()->areaMission.Get(Chapter(), AreaId());
  int32_t credit = 0;
  if (row) {
    const PlayerController* p = GetPlayerController();
    _gold += row->GetRankBonus(row->GetTotalRank(p ? StagePlayerLink::ClearTime(p) : 0,
                                                 p ? StagePlayerLink::TotalDamage(p) : 0,
                                                 p ? StagePlayerLink::SameDressTypeNum(p) : 1, Chapter()));
    credit = _gold;
  }
  // Stored at once: a crash after the clear must not lose it.
  SaveDataManager::Instance()->RecordAreaClear(Chapter(), AreaId(), _stageMax, rank, credit);
  _impl->record.rank = RankName(rank);
  _impl->record.clearTime = GetPlayerController() ? StagePlayerLink::ClearTime(GetPlayerController()) : 0;
  _impl->record.runGoldAtClear = _gold;
}

}  // namespace pomra
