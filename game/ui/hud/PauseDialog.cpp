#include "game/ui/hud/PauseDialog.h"

#include "game/ui/hud/StageUI.h"

namespace pomra {

void PauseDialog::Serialize(engine::Archive& ar) {
  ar("_skillRoot", _skillRoot);
  ar.AssetPath("_skillIcon", _skillIcon);
  ar("_retire", _retire)("_play", _play)("_close", _close)("_charaImage", _charaImage)("_emptyObj", _emptyObj)(
      "_comboList", _comboList);
}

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
  if (_closed) return;
  _closed = true;
  OnClose();
  auto onClose = std::move(_onClose);
  _onClose = nullptr;
  if (onClose) onClose();
}

void PauseDialog::Retire() {
  Close();
}

}  // namespace pomra
