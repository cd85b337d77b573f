/*
 * Keeps the stage screen's bars, labels and win banner in step with the run. Initialize ties the
 * screen to a player and resets the boss gauge, banner and pause button; later calls push single
 * values into the scene. The scene parts are held as Refs and checked before use, so a screen
 * lacking one of them still works for the rest. Hit point bars are made from a template loaded on
 * first demand, and one of them can be pinned above the others.
 */
#include "game/ui/hud/StageUI.h"

#include "engine/core/Log.h"
#include "engine/render/CameraComponent.h"
#include "game/frame/ResourceManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/hud/BossHpBar.h"
#include "game/ui/hud/ExpBar.h"
#include "game/ui/hud/HPBar.h"
#include "game/ui/hud/PauseDialog.h"
#include "game/skill/SkillGetDialog.h"
#include "game/ui/kit/ButtonCommon.h"

namespace pomra {

namespace {
const std::string kEmpty;
}

void StageUI::Serialize(engine::Archive& ar) {
  UIMonoSingleton<StageUI>::Serialize(ar);
  ar("_hpBarRoot", _hpBarRoot)("_expBar", _expBar)("_bossHpBar", _bossHpBar)("_stageName", _stageName)(
      "_gold", _gold)("_pauseButton", _pauseButton)("_winObj", _winObj);
}

void StageUI::Awake() {
  UIMonoSingleton<StageUI>::Awake();
  // A second instance stops here and leaves its banner as it is.
  if (IsDuplicate()) return;
  if (engine::GameObject* win = _winObj.get()) win->SetActive(false);
}

void StageUI::Initialize(PlayerController* player, bool isPauseResume) {
  _player = player;
  // The raw _player pointer cannot tell whether the player still exists; this Ref can, and
  // OpenSkillDraw checks it before using the pointer.
  _playerObject = player ? player->gameObject() : nullptr;
  if (pomra::ExpBar* exp = _expBar.get()) exp->Initialize(player, isPauseResume);
  if (pomra::BossHpBar* boss = _bossHpBar.get()) {
    // Holders of an earlier run are let go before the gauge is set up again.
    boss->UnSetList();
    boss->Init();
  }
  if (ButtonCommon* pause = _pauseButton.get()) {
    pause->_clickSe = SoundDefine::SeType::Button1;
    pause->SetClickCallback([this] { OnPause(); });
  }
  if (engine::GameObject* win = _winObj.get()) win->SetActive(false);
  InitCanvasTargetCamera();
}

HPBar* StageUI::CreateHpBar(engine::Camera* camera, IHPHolder* holder) {
  // The template is kept after the first successful load. A failed load is not remembered, so the
  // next call tries again and logs again.
  if (!_hpBarTemplate) {
    _hpBarTemplate = ResourceManager::Load<engine::Template>(HP_BAR_PATH);
    if (!_hpBarTemplate) {
      engine::Log::Error(std::string("StageUI: no hit-point bar template ") + HP_BAR_PATH);
      return nullptr;
    }
  }
  // Without a bar root the bars go directly under this screen.
  engine::Transform* root = _hpBarRoot ? _hpBarRoot->transform() : transform();
  HPBar* bar = _hpBarTemplate->Instantiate<HPBar>(root);
  if (bar) bar->Initialize(camera, holder);
  // A new bar may be placed after the pinned one and so be drawn over it, hence the pinned bar is
  // moved to the end after every creation.
  if (HPBar* top = _topHpBar.get()) top->transform()->SetAsLastSibling();
  return bar;
}

void StageUI::KeepHpBarOnTop(HPBar* bar) {
  // Replaces any earlier pinned bar; null ends the pinning and leaves the present order alone.
  _topHpBar = bar;
  if (bar) bar->transform()->SetAsLastSibling();
}

void StageUI::SetStageNum(int stageNum) {
  if (engine::ui::Text* t = _stageName.get()) t->text = "<b>STAGE " + std::to_string(stageNum) + "</b>";
}

void StageUI::SetMoney(int money) {
  if (engine::ui::Text* t = _gold.get()) t->text = std::to_string(money);
}

void StageUI::SetBossList(const std::vector<IHPHolder*>& list) {
  // Nothing shows the experience bar again in this run.
  if (pomra::ExpBar* exp = _expBar.get()) exp->gameObject()->SetActive(false);
  if (pomra::BossHpBar* boss = _bossHpBar.get()) boss->SetBossHolders(list);
}

void StageUI::UnSetBossHpBar() {
  if (pomra::BossHpBar* boss = _bossHpBar.get()) boss->UnSetList();
}

void StageUI::PlayWin() {
  if (engine::GameObject* win = _winObj.get()) win->SetActive(true);
}

pomra::ExpBar* StageUI::ExpBar() const { return _expBar.get(); }
pomra::BossHpBar* StageUI::BossHpBar() const { return _bossHpBar.get(); }
bool StageUI::IsSkillGetDialog() const { return static_cast<bool>(_skillGetDialog); }
SkillGetDialog* StageUI::CurrentSkillGetDialog() const {
  // The field holds the base dialog type, so the cast gives null both when no draw is open and
  // when the dialog is of another type. IsSkillGetDialog tests only the reference.
  return dynamic_cast<SkillGetDialog*>(_skillGetDialog.get());
}
PauseDialog* StageUI::CurrentPauseDialog() const { return dynamic_cast<PauseDialog*>(_pauseDialog.get()); }

const std::string& StageUI::StageNameText() const {
  engine::ui::Text* t = _stageName.get();
  return t ? t->text : kEmpty;
}
const std::string& StageUI::GoldText() const {
  engine::ui::Text* t = _gold.get();
  return t ? t->text : kEmpty;
}
bool StageUI::IsWinShown() const {
  engine::GameObject* win = _winObj.get();
  return win && win->activeSelf();
}

}  // namespace pomra
