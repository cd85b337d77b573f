#pragma once
// The stage screen: the bars over the heroine and the enemies with their
// numbers, the experience bar, the boss gauge, the floor number, the run's
// gold, the pause button and the win banner. It also opens the run's dialogs:
// the skill draw, pause, clear and game over.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/BossHpBar.h"
#include "game/ui/hud/ExpBar.h"
#include "game/ui/hud/HPBar.h"
#include "game/ui/kit/ButtonCommon.h"
#include "game/ui/kit/DialogCommon.h"
#include "game/frame/IHPHolder.h"
#include "game/frame/UIMonoSingleton.h"

namespace engine {
class Camera;
class Template;
}  // namespace engine

namespace pomra {

class BossHpBar;
class ButtonCommon;
class EnemyBase;
class ExpBar;
class HPBar;
class PauseDialog;
class PlayerController;
class SkillGetDialog;

class StageUI : public UIMonoSingleton<StageUI> {
  ENGINE_COMPONENT(StageUI)
 public:
  static constexpr const char* HP_BAR_PATH = "Prefabs/UI/HPBar";

  void Serialize(engine::Archive& ar) override;
  void Awake() override;

  // Once per run, before the first bar is made.
  void Initialize(PlayerController* player, bool isPauseResume);
  // A bar for `holder`, seen through `camera`; null when the bar template is missing.
  HPBar* CreateHpBar(engine::Camera* camera, IHPHolder* holder);
  // The heroine's bar stays drawn over every enemy's, made before or after it:
  // in a crowd their bars would otherwise hide her hit points.
  void KeepHpBarOnTop(HPBar* bar);
  void SetStageNum(int stageNum);
  void SetMoney(int money);
  // A boss floor: the boss gauge replaces the experience bar for the rest of the run.
  void SetBossList(const std::vector<EnemyBase*>& list);
  void SetBossList(const std::vector<IHPHolder*>& list);
  void UnSetBossHpBar();
  void PlayWin();

  pomra::ExpBar* ExpBar() const;
  pomra::BossHpBar* BossHpBar() const;
  // A skill draw dialog is open (the camera and the goal wait for it).
  bool IsSkillGetDialog() const;
  SkillGetDialog* CurrentSkillGetDialog() const;
  // Every skill draw opened on this screen is the one pausing looks for.
  void SetSkillGetDialog(DialogCommon* dialog) { _skillGetDialog = dialog; }
  PauseDialog* CurrentPauseDialog() const;

  // --- dialogs ---
  void OnPause();
  void OnGameOver();
  void OnGameClear();
  // Skill draws: after a level-up label, on floor 1 with the extra-skill
  // talent, after an angel, and the re-draw after a finished video.
  void OnLevelUp();
  void OnGameStart();
  void OnAngel();
  void SkillReset();

  const std::string& StageNameText() const;
  const std::string& GoldText() const;
  bool IsWinShown() const;

 private:
  void OpenSkillDraw(bool isLevelUp, bool isAngel, bool isReset);

  engine::Ref<engine::GameObject> _hpBarRoot;
  engine::Ref<pomra::ExpBar> _expBar;
  engine::Ref<pomra::BossHpBar> _bossHpBar;
  engine::Ref<engine::ui::Text> _stageName;
  engine::Ref<engine::ui::Text> _gold;
  engine::Ref<ButtonCommon> _pauseButton;
  engine::Ref<engine::GameObject> _winObj;
  std::shared_ptr<const engine::Template> _hpBarTemplate;
  engine::Ref<HPBar> _topHpBar;
  engine::Ref<DialogCommon> _pauseDialog;     // a PauseDialog
  engine::Ref<DialogCommon> _skillGetDialog;  // a SkillGetDialog
  PlayerController* _player = nullptr;
  engine::Ref<engine::GameObject> _playerObject;
};

}  // namespace pomra
