#pragma once
// The run of one area, floor by floor: it prepares the heroine, the camera and
// the HUD, loads each floor, keeps the floor's enemy list, pays the floor when
// every enemy is down, opens the goal and moves on when she reaches it. The
// singleton of the "Stage" scene; it does not survive the scene.
//
// Everything a bullet, an enemy or the HUD asks of the run goes through here,
// so that none of them needs to know how a floor is put together.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/frame/Enums.h"
#include "game/frame/IHPHolder.h"
#include "game/frame/MonoSingleton.h"

namespace engine {
class Transform;
class GameObject;
namespace ui {
class Joystick;
}
}  // namespace engine

namespace pomra {

class EnemyBase;
class PlayerController;
class StageCameraController;
class TargetMarker;
class MoneyObject;
class HealObject;
class StageObject;
class StageLoader;
class StageSceneInfo;
struct StageRunRecord;
struct MasterStageEntity;
struct MasterChapterEntity;

class StageController : public MonoSingleton<StageController> {
  ENGINE_COMPONENT(StageController)
 public:
  enum class State : int32_t { None = 0, Initialize = 1, StageChange = 2, Playing = 3, GameOver = 4, Clear = 5 };
  enum class ExitState : int32_t { Clear = 0, Retire = 1, GameOver = 2 };

  static constexpr float THUNDER_RANGE = 2.5f;
  static const char* StateName(State state);

  StageController();
  ~StageController() override;

  void Serialize(engine::Archive& ar) override;
  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;
  // Reads the pause key (Esc, a phone's back key) once per frame; it is
  // read here rather than by a dialog because it must also work while
  // every gameplay object is paused.
  void Update() override;

  // Chapter and area of the run and the floor being played; 0 when no stage
  // is running (callers outside a run get the tutorial's resources).
  static int32_t Chapter();
  static int32_t AreaId();
  static int32_t Floor();

  int32_t Gold() const { return _gold; }
  int32_t StageMax() const { return _stageMax; }
  bool IsClearChapter() const { return _isClearChapter; }
  bool IsGoalStage() const { return _isGoalStage; }
  bool IsBoss() const { return _isBossStage; }
  State CurrentState() const { return _currentState; }
  // Every enemy of the floor in creation order, the dead and the hidden
  // children included; users skip those with no hit points or inactive.
  const std::vector<EnemyBase*>& Enemys() const { return _enemys; }

  // Factor on enemy projectile speed (and divisor of their lifetime).
  float EnemyBulletSpeedRate = 1.0f;

  StageCameraController* CameraContrller() const;
  PlayerController* GetPlayerController() const;
  engine::ui::Joystick* GetJoyStick() const;
  engine::GameObject* PlayerViewer() const;
  // The heroine's node, for what only needs her position; null without her.
  engine::Transform* PlayerTransform() const;

  // The current floor row exists and is a checkpoint.
  bool IsCheckpoint() const;
  // The current floor row's experience, 0 without a row.
  int32_t GetStageTotalExp() const;
  const MasterStageEntity* CurrentMasterStage() const { return _currentMasterStage; }
  // The floor being played, or null between floors.
  StageObject* CurrentStageObject() const;

  // Leaves the run: writes the user data and goes to Home (or Title while the
  // tutorial is not cleared). Called by the closing dialogs.
  void Exit(ExitState state);

  // --- enemies on the floor ---
  // Floor start: forgets the previous floor's enemies and registers every
  // enemy placed under the floor's enemy root, with their children.
  void CreateEnemy();
  // Registers one enemy that already exists in the scene: enemy list, its HP
  // bar, its set-up with the heroine; crawlers bring their children. Spawners
  // call this for what they make.
  void CreateEnemy(EnemyBase* enemy);
  // Only appends to the enemy list (no HP bar, no set-up); ignores an enemy
  // already listed.
  void RegistEnemy(EnemyBase* enemy);
  // The living, active enemy nearest to the heroine on the ground plane, not
  // in ignoreList; of two at the same distance the earlier listed. Null when
  // there is none. Allocation-free: called every frame and per bounce.
  EnemyBase* FindNearestEnemy(std::span<EnemyBase* const> ignoreList = {}) const;
  // Shows the marker on `enemy`, or hides it when null.
  void SetTargetMarker(EnemyBase* enemy);
  // Chain lightning from the enemy at baseEnemyTransform to every other
  // living enemy closer than `range`. One step only: the chain's own hits
  // carry an enemy as attacker and so do not chain again.
  void OnDamageThunderElement(engine::Transform* baseEnemyTransform, int32_t damage, bool isCritical, float range);
  // Damage of a burn tick or a chain hit after the heroine's element combo.
  int32_t GetElementContinueDamage(ElementType elem, int32_t oriDamage) const;
  // Every boss of the floor is down (true when the floor has none).
  bool IsEnemyBossDeath() const;
  // Every listed enemy is down; an empty list counts.
  bool IsAllEnemyDeath() const;
  // Parent of spawned enemies and of objects enemies leave behind; null
  // when no floor is loaded.
  engine::Transform* GetEnemyParent() const;

  // --- drops an enemy's death makes ---
  // A gold piece from the scene's pool, shown; null when the pool is empty.
  static MoneyObject* PopMoney();
  // Makes the floor's heal pickup under `parent` (hidden until its carrier
  // dies); null when its template is missing.
  static HealObject* CreateHealObject(engine::Transform* parent, int32_t healValue);

  // Heals the heroine (the floor's heal pickup arriving).
  void HealPlayer(int32_t value);
  // The camera's clear blend lifts the heroine's HP bar with it.
  void SetPlayerHpBarHightRate(float rate);
  // A story page is up (the state routines wait on it; the camera holds).
  bool IsStoryPlaying() const;

  // --- the pause key ---
  // Closes an open pause, else opens one while the heroine is playing;
  // over any other screen (skill draw, result, game over, story, video,
  // the walk out of a cleared area) it does nothing.
  void OnPauseKey();
  // The pause key would open the pause now.
  bool CanPauseFromKey() const;

  // --- clear rank and rewards ---
  ClearRank GetClearRank() const;
  // Gold of a cleared floor raised by the gold talent (counted once).
  int32_t FixGoldBonus(int32_t gold) const;
  // Records the area clear with its rank and credits the run's gold, stored
  // at once. Called the moment the last floor is cleared.
  void ApplySaveGameClear();

 // --- the run's record, for summaries and tests ---
  // With a value, the heal carrier's draw (the one draw outside the run's
  // generators) is seeded on every floor from the run's seed and the floor
  // number; unseeded when empty. Set from --seed before the run.
  static void SetCarrierSeed(std::optional<int64_t> seed);
  // The enemy chosen to carry the floor's heal, or null.
  EnemyBase* HealCarrier() const { return _healCarrier; }
  // Picks the heal carrier: with S the sum of the priorities and v = S × u,
  // walks the list; 999 or more wins at once. -1 when none is chosen.
  static int ChooseHealCarrier(std::span<const int32_t> priorities, float u);
  // Whole floors cleared in this run so far.
  int32_t FloorsCleared() const { return _floorsCleared; }
  // Enemies of earlier floors and this one that are down.
  int32_t Kills() const;
  const StageRunRecord& Record() const;
  // Copies where the run stands into the kept run summary.
  void KeepRunSummary() const;
  // Writes the snapshot (a checkpoint floor starting, a skill chosen on one).
  void WritePauseData();
  // A skill draw was put on screen with these offers (the summary lists them all, in order).
  void RecordOffer(std::span<const SkillType> offers);

 protected:
  void OnFinal() override;

 private:
  struct Impl;
  friend struct StageRoutines;

  engine::Routine InitializeRoutine();
  engine::Routine StageChangeRoutine();
  engine::Routine PlayingRoutine();
  engine::Routine GameOverRoutine();
  engine::Routine ClearRoutine();
  engine::Routine LoadFloorRoutine();
  engine::Routine StoryRoutine(int32_t storyId, bool fadeOutAtEnd, bool endOnBlack);
  engine::Routine EndingRoutine(std::function<void()> onFinish);
  void Change(State next);
  void OnFloorCleared();
  void ChooseHealDrop();
  // A debug line of where the run's generators stand (floor start, clear).
  void LogDraws(const char* when) const;
  void PlayFloorMusic();
  bool IsPlayEndingStory() const;
  bool StoryShouldPlay(int32_t storyId) const;
  void GoHome(bool throughAd);
  void ClearEnemyList();
  void CreateEnemyWithChildren(EnemyBase* enemy, engine::Transform* parent);
  void LeaveForMissingRow();
  bool IsPlayerDead() const;
  bool IsPlayerAtGoal() const;

  std::unique_ptr<Impl> _impl;

  int32_t _gold = 0;
  int32_t _stageMax = 0;
  int32_t _floorNum = 0;
  bool _isFirstChangeStage = false;
  bool _isGoalStage = false;
  bool _isClearChapter = false;
  bool _isBossStage = false;
  std::vector<EnemyBase*> _enemys;
  std::vector<EnemyBase*> _scratchEnemys;
  const MasterStageEntity* _currentMasterStage = nullptr;
  const MasterChapterEntity* _masterChapter = nullptr;
  State _currentState = State::None;
  engine::RoutineHandle _currentStateRoutine;
  uint32_t _changeSerial = 0;  // tells a change made by a new routine's first step
  engine::RoutineHandle _storyRoutine;
  EnemyBase* _healCarrier = nullptr;
  int32_t _floorsCleared = 0;
  int32_t _killsBefore = 0;
};

}  // namespace pomra
