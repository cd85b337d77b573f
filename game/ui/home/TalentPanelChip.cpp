/*
 * Drives one cell of the talent board: it reads the cell's master row and bought state, paints the
 * cell to match, and answers whether it can be bought. Init must run before the other calls mean
 * anything, and on the neighbours too, because IsGetNext reads their cached _isGet flags.
 * GetTalent and UnSetTalent go through SaveDataManager first, then change the flag and repaint.
 */
#include "game/ui/home/TalentPanelChip.h"

#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"

namespace pomra {

namespace {
const engine::Color kUnboughtIconTint{80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1};

void Show(engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* go = obj.get()) go->SetActive(on);
}
}  // namespace

SaveUserData& TalentPanelChip::User() const { return SaveDataManager::Data().User; }

void TalentPanelChip::Init() {
  // The click goes through OnClick, which reads _onSelect at that moment, so SetOnSelect may be
  // called before or after Init.
  if (ButtonCommon* button = _button.get()) button->SetClickCallback([this] { OnClick(); });
  _master = MasterDataManager::Instance()->talent.Get(_talentType);
  _isGet = User().IsGetTalent(_index);
  UpdateDisplay();
}

void TalentPanelChip::UpdateDisplay() {
  // Switched off first, so a cell that is neither the start nor bought ends up without it.
  Show(_active, false);
  if (_talentType == TalentType::Start) {
    Show(_active, true);
    Show(_moneyObj, false);
    return;
  }
  if (_isGet) {
    Show(_active, true);
    Show(_geted, true);
    Show(_moneyObj, false);
    if (engine::ui::RawImage* icon = _icon.get()) icon->color = engine::Color::white();
  } else {
    Show(_geted, false);
    // A cell without a row has no price to show.
    Show(_moneyObj, _master != nullptr);
    if (engine::ui::RawImage* icon = _icon.get()) icon->color = kUnboughtIconTint;
  }
  if (_master) {
    if (engine::ui::Text* money = _moneyText.get()) money->set_text(std::to_string(_master->cost));
  }
}

void TalentPanelChip::OnClick() {
  if (_talentType == TalentType::Start) return;
  // Calls a copy, so the handler may replace _onSelect while it runs.
  if (auto callback = _onSelect) callback(this);
}

bool TalentPanelChip::IsGetNext() const {
  for (const auto& ref : _nextList) {
    const TalentPanelChip* next = ref.get();
    // Empty references and None cells never count as a connection.
    if (!next || next->_talentType == TalentType::None) continue;
    if (next->_talentType == TalentType::Start || next->_isGet) return true;
  }
  return false;
}

bool TalentPanelChip::CanGet() const {
  // Gold equal to the cost is enough: with cost 100, 100 gold passes and 99 fails.
  if (!_master || User().Gold < _master->cost || _isGet) return false;
  if (_talentType == TalentType::AddSkill01) return true;
  return IsGetNext();
}

bool TalentPanelChip::IsMoney() const { return _master && _master->cost < User().Gold; }

const char* TalentPanelChip::GetButtonLabel() const {
  if (CanGet()) return "獲 得";
  if (_isGet) return "獲得済み";
  if (IsGetNext()) return "ゴールド不足";
  return "獲得不可";
}

void TalentPanelChip::GetTalent() {
  if (!_master) return;
  // Stored at once: a purchase must survive the game being killed right after.
  if (!SaveDataManager::Instance()->BuyTalent(_index, _talentType, _master->cost)) return;
  _isGet = true;
  UpdateDisplay();
}

void TalentPanelChip::UnSetTalent() {
  if (!_master || !_isGet) return;
  if (!SaveDataManager::Instance()->ReturnTalent(_index, _talentType, _master->cost)) return;
  _isGet = false;
  UpdateDisplay();
}

float TalentPanelChip::Width() const {
  const engine::ui::RectTransform* rect = _rectTransform.get();
  return rect ? rect->rect().width : 0;
}

}  // namespace pomra
