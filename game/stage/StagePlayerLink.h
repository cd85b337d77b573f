#pragma once
// What the run asks of the heroine, in one place.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/frame/Enums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pomra {

class PlayerController;
struct SaveStagePauseData;
struct StagePauseSource;

// The heroine's states the run sets (her own enum's values).
enum class StagePlayerState : int32_t { None = 0, Playing = 1, Stop = 2, GameOver = 3, StageClear = 4, Clear = 5 };

struct StagePlayerLink {
  static PlayerController* PlayerOf(engine::GameObject* go);
  static void Initialize(PlayerController* p);
  static void ChangeState(PlayerController* p, StagePlayerState state);
  static int32_t CurrentHp(const PlayerController* p);
  static int32_t MaxHp(const PlayerController* p);
  static void ApplyPauseData(PlayerController* p, const SaveStagePauseData& data);
  static void SetRandParam(PlayerController* p, uint64_t seed, uint32_t counter);
  static uint32_t GetRandomCount(const PlayerController* p);
  static void SetPositionTransform(PlayerController* p, engine::Transform* node);
  static void PrepareFloorStart(PlayerController* p, engine::Transform* start);
  static void ResetStageStartTime(PlayerController* p);
  static void SetHpBarPosDefault(PlayerController* p);
  static void SetHpBarPosClear(PlayerController* p);
  static void SetHpBarHightRate(PlayerController* p, float rate);
  static void AddExp(PlayerController* p, int32_t exp);
  static void StopTimer(PlayerController* p);
  static float ClearTime(const PlayerController* p);
  static int32_t TotalDamage(const PlayerController* p);
  static int32_t SameDressTypeNum(const PlayerController* p);
  static void OnHeal(PlayerController* p, int32_t value);
  static bool IsComboActive(const PlayerController* p, ComboType combo);
  static int32_t GetDefaultAttack(const PlayerController* p);
  static int32_t Level(const PlayerController* p);
  // Skills held, with their levels, in acquisition order.
  static std::vector<std::pair<SkillType, int32_t>> Skills(const PlayerController* p);
  // Every skill taken, once per level, then a heal per heal taken (the result's list).
  static std::vector<SkillType> GetedSkillList(const PlayerController* p);
  // Hair, top, bottom and gun parts worn.
  static void DressParts(const PlayerController* p, int32_t& hair, int32_t& top, int32_t& bottom, int32_t& gun);
  // Fills the heroine's part of a snapshot.
  static void FillPauseSource(const PlayerController* p, StagePauseSource& source);
};

}  // namespace pomra
