#pragma once
// The heroine's statistics for one run: base values from the master table,
// the permanent bonuses of the talents the user owns (fixed when the run
// starts) and the run's skill levels. Every value is computed on demand from
// those three; only hit points, experience, level and the floor timer change
// during play.
//
// Percentages and factors follow the game's decimal rules: Utils::MulFloat and
// Utils::AddPercent where named, and the 0.01 factors in double precision, so
// 10 % of 800 is 80 and not 79.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/data/MasterTables.h"
#include "game/data/SaveStagePauseData.h"
#include "game/data/SaveUserData.h"
#include "game/frame/Enums.h"
#include "game/player/PlayerSkillParams.h"

namespace pomra {

class PlayerParams {
 public:
  // Seconds from a floor's start during which the start-dash talent applies.
  static constexpr float START_DUSH_TIME = 10.0f;
  static constexpr int TALENT_SLOT_NUM = 32;
  static constexpr int COMBO_SLOT_NUM = static_cast<int>(ComboType::None);

  using SkillLevelDic = std::array<std::pair<SkillType, int>, 4>;
  using BulletElems = std::array<ElementType, 4>;

  // Reads the loaded master tables and the user's talents.
  PlayerParams();
  // The same from given tables and user data (both must outlive nothing: the
  // tables must live as long as this object, the user data only during the call).
  PlayerParams(const MasterTables& tables, const SaveUserData& user);

  // Hit points.
  int GetCurrentHp() const { return _currentHp; }
  void SetCurrentHp(int hp) { _currentHp = hp; }
  void AddCurrentHp(int add);
  void SubCurrentHp(int sub);
  int GetMaxHp() const;
  int DefaultMaxHp() const { return _master->DefaultMaxHp; }
  int GameStartHp() const { return _gameStartHp; }

  // Experience.
  void AddExp(int exp);
  void ApplyExp();
  int GetExp() const { return _exp; }
  int GetLevel() const { return _level; }
  int NeedNextExpDiff() const { return _needNextExpDiff; }
  int CurrentExpDiff() const { return _currentExpDiff; }

  // Combat values.
  int GetDefaultAttack() const { return _attack; }
  int GetAttack(bool isCritical) const;
  float GetCriticalRate() const;
  bool LotteryCritical() const;
  bool LotteryHeadShot() const;
  // The same with the floor given (no draw on a boss floor).
  bool LotteryHeadShot(bool isBossFloor) const;
  int GetDefence() const;
  int GetDefaultDefence() const { return _defence; }
  bool LotteryAvoid() const;
  // The extra hit points added on top of a heal of healHp.
  float GetHealBonus(float healHp) const;
  // Seconds of one attack cycle.
  float GetBulletDuration() const;
  // Units per second.
  float GetMoveSpeed() const;
  // What taking the heal skill restores: its percentage of the maximum plus the heal bonus.
  int GetSkillHealHp() const;

  // Skills.
  int GetSkillLevel(SkillType type) const { return _skillParam.GetLevel(type); }
  void AddSkillLevel(SkillType type, int addLevel);
  const MasterSkillEntity* GetSkillData(SkillType type) const;
  std::vector<SkillType> GetedSkillList() const { return _skillParam.GetedSkillList(); }
  std::vector<SkillType> GetSkillLottery(int num) { return _skillParam.LotteryNext(num); }
  std::vector<SkillType> GetSkillLotteryAngel(int num) { return _skillParam.LotteryAngel(num); }
  std::vector<SkillType> GetSkillLotteryDevil(int num) { return _skillParam.LotteryDevil(num); }
  bool IsComboActive(ComboType combo) const;
  // Null when the combo has no row.
  const MasterComboEntity* GetComboData(ComboType combo) const;
  // The same buffer every call: do not keep it across acquisitions.
  const BulletElems& GetBulletElemTypes();
  // (skill, level) in the fixed order the circles and drones rely on.
  const SkillLevelDic& GetCircleSkillLevelDic();
  const SkillLevelDic& GetPetSkillLevelDic();
  PlayerSkillParams& SkillParams() { return _skillParam; }
  const PlayerSkillParams& SkillParams() const { return _skillParam; }

  // Talents: how many are owned, and a talent's value (0 without a row).
  int GetTalentNum(TalentType type) const;
  int GetTalentValue(TalentType type) const;
  // origin + the talent's percentage of origin − origin, or 0 when not owned.
  int GetTalentPercentBonus(TalentType type, int origin) const;

  // Floor timer.
  void OnUpdate();
  void UpdateStageTime(float dt) { _stageStartTime += dt; }
  void ResetStageStartTime() { _stageStartTime = 0; }
  float StageStartTime() const { return _stageStartTime; }

  // The skill lottery's generator.
  void SetRandParam(uint64_t seed, uint32_t counter) { _skillParam.SetRandParam(seed, counter); }
  uint32_t GetRandomCount() const { return _skillParam.GetRandomCount(); }

  const pomra::MasterPlayerParams& MasterPlayerParams() const { return *_master; }

  // A suspended run on fresh parameters: the saved skills in saved order, the
  // experience exactly as saved with its level, and the saved hit points
  // unclamped. The controller restores its own counters, effects and dress.
  void ApplyPauseData(const SaveStagePauseData& data);
  // The heroine's numbers for the snapshot.
  void FillPauseSource(StagePauseSource& source) const;

  static const std::array<SkillType, 4>& CircleSkillTypes();
  static const std::array<SkillType, 4>& BulletElemSkillTypes();
  static const std::array<SkillType, 4>& PetElemSkillTypes();

 private:
  void Create(const MasterTables& tables, const SaveUserData& user);
  void ApplyTalent();
  float SkillValue(SkillType type) const;
  static int TalentSlot(TalentType type) { return static_cast<int>(type); }
  static bool IsTalentSlot(TalentType type) { return TalentSlot(type) >= 0 && TalentSlot(type) < TALENT_SLOT_NUM; }

  const pomra::MasterPlayerParams* _master = nullptr;
  PlayerSkillParams _skillParam;
  SkillLevelDic _petSkillLevelDic{};
  SkillLevelDic _circleSkillLevelDic{};
  BulletElems _bulletElems{};
  std::vector<SkillType> _currentBulletSkillTypeList;
  int _currentHp = 0;
  int _gameStartHp = 0;
  int _level = 1;
  int _exp = 0;
  int _needNextExpDiff = 0;
  int _currentExpDiff = 0;
  const MasterSkillEntity* _strongHeart = nullptr;
  int _defaultCriticalRate = 0;
  int _criticalAtkRate = 0;
  int _defence = 0;
  int _avoidRate = 0;
  int _attack = 0;
  int _talentHealBonus = 0;
  float _stageStartTime = 0;

  // Talent counts and values, fixed at creation.
  std::array<int, TALENT_SLOT_NUM> _talentNum{};
  std::array<int, TALENT_SLOT_NUM> _talentValue{};
  std::array<const MasterComboEntity*, COMBO_SLOT_NUM> _comboRows{};
};

}  // namespace pomra
