#pragma once
// The heroine's skill levels for one run and the three skill draws. The draws
// use a generator of their own (seeded by the stage at the start of a run and
// stored in the snapshot), so a resumed run offers exactly the same skills.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/MasterSkill.h"
#include "game/frame/Enums.h"
#include "game/frame/PomraRandom.h"

namespace pomra {

class PlayerSkillParams {
 public:
  static constexpr int SKILL_SLOT_NUM = static_cast<int>(SkillType::_Max);

  // Without a table the rows come from the loaded master data.
  explicit PlayerSkillParams(const MasterSkill* master = nullptr);

  // 0 for a skill that is not declared.
  int GetLevel(SkillType type) const;
  // No upper clamp: the draws never offer a skill at its maximum.
  void AddLevel(SkillType type, int add);
  // Null when the skill has no row.
  const MasterSkillEntity* GetMaster(SkillType type) const;
  // Every held skill repeated once per level, in declaration order.
  std::vector<SkillType> GetedSkillList() const;

  // The level-up draw at the stage's current chapter and area.
  std::vector<SkillType> LotteryNext(int num);
  // The same at a given point of progress.
  std::vector<SkillType> LotteryNext(int num, int chapter, int area);
  std::vector<SkillType> LotteryAngel(int num);
  std::vector<SkillType> LotteryDevil(int num);

  void SetRandParam(uint64_t seed, uint32_t counter);
  uint32_t GetRandomCount() const { return _random ? _random->Count() : 0; }

  static ElementType GetElemtType(SkillType type);

  static const std::vector<SkillType>& SkillTypes();
  static const std::array<SkillType, 4>& AngelSkillTypes();
  static const std::array<SkillType, 10>& DevilSkillTypes();

 private:
  int GetRandom(int max);
  bool IsBelowMax(SkillType type) const;
  // One offer per slot from distinct candidates; heals once they run out.
  std::vector<SkillType> DrawDistinct(int num, std::vector<SkillType> candidates, int firstSlot);
  static int Slot(SkillType type) { return static_cast<int>(type); }
  static bool IsSlot(SkillType type) { return Slot(type) >= 0 && Slot(type) < SKILL_SLOT_NUM; }

  const MasterSkill* _master = nullptr;
  // Indexed by the skill's value; only declared skills have a slot in use.
  std::array<int, SKILL_SLOT_NUM> _skillLevelDic{};
  std::array<bool, SKILL_SLOT_NUM> _declared{};
  // Rows by the skill's value, looked up once.
  std::array<const MasterSkillEntity*, SKILL_SLOT_NUM> _rows{};
  std::unique_ptr<PomraRandom> _random;
};

}  // namespace pomra
