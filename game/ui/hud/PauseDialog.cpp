/*
 * Shows the pause dialog over the stage screen, filled from the player's skill levels and the
 * master skill list. Open is the way in: it creates the dialog, wires the buttons and icons
 * through Init, then picks which buttons show. Both ways out pass through Close, which runs the
 * opener's callback at most once; Retire then also ends the stage.
 */
#include "game/ui/hud/PauseDialog.h"

#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/ResourceManager.h"
#include "game/player/PlayerController.h"
#include "game/skill/SkillDescription.h"
#include "game/skill/SkillIcon.h"
#include "game/stage/StageController.h"
#include "game/ui/hud/StageCharaImageUI.h"
#include "game/ui/hud/StageUI.h"

namespace pomra {

void PauseDialog::Serialize(engine::Archive& ar) {
  ar("_skillRoot", _skillRoot);
  ar.AssetPath("_skillIcon", _skillIcon);
  ar("_retire", _retire)("_play", _play)("_close", _close)("_charaImage", _charaImage)("_emptyObj", _emptyObj)(
      "_comboList", _comboList);
}

// Null means that no dialog was made and onClose will not be called, so the caller has to undo its
// own preparations, as StageUI::OnPause does when it shows the skill draw again.
PauseDialog* PauseDialog::Open(ButtonType buttonType, std::function<void()> onClose) {
  PauseDialog* dialog = StageUI::Instance()->OpenDialog<PauseDialog>();
  if (!dialog) return nullptr;
  dialog->OnOpen();
  dialog->_onClose = std::move(onClose);
  dialog->Init();
  dialog->SetButtons(buttonType);
  return dialog;
}

void PauseDialog::Init() {
  if (ButtonCommon* b = _retire.get()) b->SetClickCallback([this] { Retire(); });
  if (ButtonCommon* b = _play.get()) b->SetClickCallback([this] { Close(); });
  if (ButtonCommon* b = _close.get()) b->SetClickCallback([this] { Close(); });

  PlayerController* player =
      StageController::HasInstance() ? StageController::Instance()->GetPlayerController() : nullptr;
  if (player) {
    auto tmpl = ResourceManager::Load<engine::Template>(_skillIcon);
    if (!tmpl) engine::Log::Error("PauseDialog: no skill icon template '" + _skillIcon + "'");
    engine::Transform* root = _skillRoot ? _skillRoot->transform() : transform();
    for (const MasterSkillEntity& row : MasterDataManager::Instance()->skill.List) {
      const int level = player->GetSkillLevel(row.skillType);
      // One icon per level: level 3 adds three equal icons, level 0 adds none. Icons follow the
      // order of the master list, not the order in which the skills were taken.
      for (int i = 0; tmpl && i < level; ++i) AddSkillIcon(*tmpl, root, row.skillType);
    }
  }
  if (engine::GameObject* empty = _emptyObj.get()) empty->SetActive(_skillIconCount == 0);
  StageCharaImageUI::ShowViewer(_charaImage.get());
}

void PauseDialog::AddSkillIcon(const engine::Template& tmpl, engine::Transform* root, SkillType skill) {
  engine::GameObject* go = tmpl.Instantiate(root);
  if (!go) return;
  // Counts icons really instantiated; Init compares this with zero to decide whether the empty
  // object shows.
  ++_skillIconCount;
  if (SkillIcon* icon = go->GetComponentInChildren<SkillIcon>(true)) icon->Set(skill);
  ButtonCommon* button = go->GetComponentInChildren<ButtonCommon>(true);
  if (!button) return;
  // The skill is captured by value because each icon's button has to describe its own skill long
  // after the loop in Init has ended.
  button->_onLongTouchStart = [this, skill] { ShowDescription(skill); };
  button->_onLongTouchEnd = [this] { HideDescription(); };
}

void PauseDialog::ShowDescription(SkillType skill) {
  // One description at a time: a second long touch is ignored while a panel is still up.
  if (_skillDesc) return;
  if (SkillDescription* panel = SkillDescription::Create(skill, transform())) _skillDesc = panel->gameObject();
}

void PauseDialog::HideDescription() {
  if (engine::GameObject* go = _skillDesc.get()) engine::World::Get().Destroy(go);
  // Clearing the reference lets the next long touch pass the check in ShowDescription.
  _skillDesc = nullptr;
}

void PauseDialog::SetButtons(ButtonType buttonType) {
  const bool retirePlay = buttonType == ButtonType::RetirePlay;
  if (ButtonCommon* b = _retire.get()) b->gameObject()->SetActive(retirePlay);
  if (ButtonCommon* b = _play.get()) b->gameObject()->SetActive(retirePlay);
  if (ButtonCommon* b = _close.get()) b->gameObject()->SetActive(!retirePlay);
}

bool PauseDialog::IsEmptyShown() const {
  engine::GameObject* go = _emptyObj.get();
  return go && go->activeSelf();
}

void PauseDialog::Close() {
  // Play, close and Retire all arrive here, and the flag keeps a second press from repeating
  // OnClose and the callback.
  if (_closed) return;
  _closed = true;
  OnClose();
  // The callback is moved to a local first, so it runs from storage that does not belong to the
  // dialog.
  auto onClose = std::move(_onClose);
  _onClose = nullptr;
  if (onClose) onClose();
}

void PauseDialog::Retire() {
  // Close goes first, so the opener's callback has run before the stage is told to exit.
  Close();
  if (StageController::HasInstance()) StageController::Instance()->Exit(StageController::ExitState::Retire);
}

}  // namespace pomra
