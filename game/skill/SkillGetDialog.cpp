/*
 * Runs one skill draw from the first offer shown to the closing of the dialog. Open() stores the
 * callbacks and the context, then Init() builds one button per offer and selects the first.
 * Select() can run many times and changes only texts, icons and the preview dress. Decide() is the
 * one-way step: it hands over the skill, then closes at once or goes through PlayNextCutIn() to
 * Finish(). A finished video is the other way out, and the _decided and _closed flags keep the two
 * from both taking effect.
 */
#include "game/skill/SkillGetDialog.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/EnumNames.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Utils.h"
#include "game/skill/ComboTutorial.h"
#include "game/skill/SkillCutIn.h"
#include "game/skill/SkillIcon.h"
#include "game/ui/hud/StageUI.h"

namespace pomra {

namespace {
// TextOf() returns a reference, so its fallback must outlive the call.
const std::string kEmpty;

// A null parent or a missing child both give nullptr, so callers test just the result.
engine::GameObject* ChildObject(engine::GameObject* parent, const char* name) {
  engine::Transform* t = parent ? parent->transform()->Find(name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

// The reference points into the live Text, so a later SetText() changes what the caller holds;
// copy it to keep the old value.
const std::string& TextOf(const engine::Ref<engine::ui::Text>& text) {
  engine::ui::Text* t = text.get();
  return t ? t->text : kEmpty;
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (engine::ui::Text* t = text.get()) t->text = std::move(value);
}
}  // namespace

void SkillGetDialog::Serialize(engine::Archive& ar) {
  ar("_levelup", _levelup)("_bonus", _bonus)("_levelText", _levelText);
  ar.AssetPath("_button", _button);
  ar("_buttonGrid", _buttonGrid)("_skillName", _skillName)("_skillDesc", _skillDesc)("_updateButton", _updateButton)(
      "_decideButton", _decideButton)("_openPauseButton", _openPauseButton);
  ar.AssetPath("_particle", _particle);
  ar("_particlePosition", _particlePosition)("_dressTexts", _dressTexts)("_cutInRoot", _cutInRoot);
}

// Built on the first call and shared afterwards, so the returned reference stays valid.
const std::vector<ComboType>& SkillGetDialog::ComboArray() {
  static const std::vector<ComboType> combos = Utils::GetArray<ComboType>({ComboType::None});
  return combos;
}

SkillGetDialog* SkillGetDialog::Open(const std::vector<SkillType>& lotterySkills,
                                     std::function<void(SkillType)> onSelect, std::function<void()> onAdComplete,
                                     int resetSkillNum, bool isLevelUp) {
  return Open(lotterySkills, std::move(onSelect), std::move(onAdComplete), resetSkillNum, isLevelUp,
              SkillDrawContext::OfStage());
}

SkillGetDialog* SkillGetDialog::Open(const std::vector<SkillType>& lotterySkills,
                                     std::function<void(SkillType)> onSelect, std::function<void()> onAdComplete,
                                     int resetSkillNum, bool isLevelUp, SkillDrawContext context) {
  SkillGetDialog* dialog = StageUI::Instance()->OpenDialog<SkillGetDialog>();
  if (!dialog) return nullptr;
  StageUI::Instance()->SetSkillGetDialog(dialog);
  dialog->OnOpen();
  // Callbacks and context must be in place before Init(), which reads the level and dress through
  // _context and tests _onAdComplete to enable the re-draw button.
  dialog->_onSelect = std::move(onSelect);
  dialog->_onAdComplete = std::move(onAdComplete);
  dialog->_context = std::move(context);
  dialog->Init(lotterySkills, resetSkillNum, isLevelUp);
  return dialog;
}

void SkillGetDialog::Init(const std::vector<SkillType>& lotterySkills, int resetSkillNum, bool isLevelUp) {
  _offers = lotterySkills;
  // Without a player nothing below is set up: the offers are stored, but no button is made and no
  // click callback is set.
  if (!_context.hasPlayer || !_context.hasPlayer()) return;
  // The preview starts from her, not from whatever the viewer wore last.
  if (_context.dressPreviewAsPlayer) _context.dressPreviewAsPlayer();
  // Read after the model was dressed, because Select() returns to these ids each time; read
  // earlier, they would hold the viewer's previous dress.
  for (int p = 0; p < SkillDrawContext::PARTS_NUM; ++p)
    _defaultDressDic[static_cast<size_t>(p)] = _context.getPartsId ? _context.getPartsId(p) : 0;

  if (engine::GameObject* go = _levelup.get()) go->SetActive(isLevelUp);
  if (engine::GameObject* go = _bonus.get()) go->SetActive(!isLevelUp);
  // Level 5 shows "level 5"; a bonus draw clears the text. A context without a level function
  // counts as level 1.
  SetText(_levelText, isLevelUp ? "level " + std::to_string(_context.level ? _context.level() : 1) : std::string());

  if (ButtonCommon* update = _updateButton.get()) {
    update->SetClickCallback([this] { OnClickUpdate(); });
    // A re-draw needs both a callback to deliver it and at least one reset left.
    update->SetInteractableWithColor(_onAdComplete && resetSkillNum > 0, false, true);
  }

  auto tmpl = ResourceManager::Load<engine::Template>(_button);
  // The loop below is skipped without a template, but the decide button and the first selection
  // still work.
  if (!tmpl) engine::Log::Error("SkillGetDialog: no offer button template '" + _button + "'");
  engine::Transform* grid = _buttonGrid ? _buttonGrid->transform() : transform();
  for (size_t i = 0; tmpl && i < _offers.size(); ++i) {
    ButtonCommon* button = tmpl->Instantiate<ButtonCommon>(grid);
    if (!button) continue;
    const int index = static_cast<int>(i);
    button->SetClickCallback([this, index] { Select(index); });
    // Both looks of the button get the same skill, so Select() only has to switch which of the two
    // is active.
    for (const char* child : {"Selected", "NoSelect"})
      if (engine::GameObject* go = ChildObject(button->gameObject(), child))
        if (SkillIcon* icon = go->GetComponentInChildren<SkillIcon>(true)) icon->Set(_offers[i]);
    if (engine::GameObject* selected = ChildObject(button->gameObject(), "Selected")) selected->SetActive(false);
    _buttons.emplace_back(button);
  }

  if (ButtonCommon* decide = _decideButton.get()) decide->SetClickCallback([this] { Decide(); });
  if (ButtonCommon* pause = _openPauseButton.get()) pause->SetClickCallback([] {
      if (StageUI::HasInstance()) StageUI::Instance()->OnPause();
    });

  // Selecting the first offer gives Decide() something to hand over even if no icon is tapped.
  // With no offers _select stays None.
  if (!_offers.empty()) {
    _select = _offers[0];
    Select(0);
  }
}

ButtonCommon* SkillGetDialog::OfferButton(int index) const {
  if (index < 0 || index >= static_cast<int>(_buttons.size())) return nullptr;
  return _buttons[static_cast<size_t>(index)].get();
}

// An index outside the offers is ignored and leaves the current selection as it is.
void SkillGetDialog::Select(int index) {
  if (index < 0 || index >= static_cast<int>(_offers.size())) return;
  _select = _offers[static_cast<size_t>(index)];

  const MasterSkillEntity* row = MasterDataManager::Instance()->skill.Get(_select);
  if (!row) {
    // The name and text of the previous selection stay on screen; the buttons and the dress below
    // still follow the new one.
    engine::Log::Error("なんかおかしい skill = " + std::string(ToString(_select)));
  } else {
    SetText(_skillName, row->name);
    SetText(_skillDesc, row->GetEscapedText());
  }

  for (size_t i = 0; i < _buttons.size(); ++i) {
    ButtonCommon* button = _buttons[i].get();
    if (!button) continue;
    const bool selected = static_cast<int>(i) == index;
    if (engine::GameObject* go = ChildObject(button->gameObject(), "Selected")) go->SetActive(selected);
    if (engine::GameObject* go = ChildObject(button->gameObject(), "NoSelect")) go->SetActive(!selected);
  }

  // The preview starts from the dress she wore when the draw opened.
  SkillDrawContext::DressIds work = _defaultDressDic;
  bool changesDress = false;
  if (_context.getPartsId && _context.changeParts) {
    // Undo the dress of the skill selected before, touching only parts that differ. Without this,
    // parts changed by one offer would stay on while another is previewed.
    for (int p = 0; p < SkillDrawContext::PARTS_NUM; ++p)
      if (_context.getPartsId(p) != _defaultDressDic[static_cast<size_t>(p)])
        _context.changeParts(p, _defaultDressDic[static_cast<size_t>(p)]);
  }
  if (_context.applySkillDress) {
    const SkillDrawContext::DressIds ids = _context.applySkillDress(_select);
    for (size_t p = 0; p < ids.size(); ++p) {
      // An id of 0 leaves the part alone. With a default of {1,1,1,1,1} and skill ids {0,2,2,2,0},
      // work becomes {1,2,2,2,1} and changesDress is true. Ids equal to what she already wears
      // change nothing, so they start no effect.
      if (ids[p] > 0 && ids[p] != work[p]) {
        work[p] = ids[p];
        changesDress = true;
      }
    }
  }

  if (engine::GameObject* texts = _dressTexts.get()) {
    for (int p = 0; p < SkillDrawContext::PARTS_NUM; ++p) {
      engine::GameObject* child = ChildObject(texts, MODEL_PARTS_NAMES[p]);
      engine::ui::Text* t = child ? child->GetComponent<engine::ui::Text>() : nullptr;
      // Id 1 gives character 65, 'A', and id 2 gives 'B', so {1,2,2,2,1} reads A B B B A.
      if (t) t->text = std::string(1, static_cast<char>(64 + work[static_cast<size_t>(p)]));
    }
  }

  // Hair, top and bottom of one set: the matching dress sparkles.
  if (changesDress && work[1] == work[2] && work[2] == work[3]) {
    // Counted before the template is loaded, so the count rises even when the effect cannot be
    // shown.
    ++_dressEffectCount;
    if (auto effect = ResourceManager::Load<engine::Template>(_particle)) {
      engine::Transform* at = _particlePosition ? _particlePosition->transform() : transform();
      effect->Instantiate(at);
    }
  }
}

// Reads the letter back from the text that Select() wrote; a part out of range or without a text
// gives "".
std::string SkillGetDialog::DressLetter(int part) const {
  if (part < 0 || part >= SkillDrawContext::PARTS_NUM) return {};
  engine::GameObject* child = ChildObject(_dressTexts.get(), MODEL_PARTS_NAMES[part]);
  engine::ui::Text* t = child ? child->GetComponent<engine::ui::Text>() : nullptr;
  return t ? t->text : std::string();
}

bool SkillGetDialog::HeaderIsLevelUp() const {
  engine::GameObject* go = _levelup.get();
  return go && go->activeSelf();
}
const std::string& SkillGetDialog::LevelText() const { return TextOf(_levelText); }
const std::string& SkillGetDialog::SkillNameText() const { return TextOf(_skillName); }
const std::string& SkillGetDialog::SkillDescText() const { return TextOf(_skillDesc); }

void SkillGetDialog::Decide() {
  if (_decided || _closed) return;
  // Set before the callback runs, so a second tap or a call back into the dialog cannot hand the
  // skill over twice.
  _decided = true;
  // The handover comes first, so the snapshot and the combo checks below see the run as the
  // callback left it.
  if (_onSelect) _onSelect(_select);
  AudioManager::Instance()->PlaySe(SoundDefine::SeType::SkillSelect);
  if (_context.isCheckpoint && _context.isCheckpoint() && _context.recordSnapshot) _context.recordSnapshot();

  _comboList.clear();
  for (ComboType combo : ComboArray()) {
    const MasterComboEntity* row = MasterDataManager::Instance()->combo.Get(combo);
    if (!row) continue;
    const auto& skills = row->GetSkillList();
    // Only combos that contain the chosen skill can earn a cut-in, and they must also be active
    // after the handover.
    if (std::find(skills.begin(), skills.end(), _select) == skills.end()) continue;
    if (_context.isComboActive && _context.isComboActive(combo)) _comboList.push_back(combo);
  }
  // With no cut-in to play the dialog closes directly and the combo tutorial in Finish() is not
  // reached.
  if (_comboList.empty()) {
    CloseDialog();
    return;
  }
  PlayNextCutIn();
}

// Needs a non-empty _comboList. The combo stays at the front while its cut-in plays and is removed
// by the callback, which then picks the next step.
void SkillGetDialog::PlayNextCutIn() {
  const ComboType combo = _comboList.front();
  AudioManager::Instance()->PlaySe(SoundDefine::SeType::GetSkillCombo);
  ++_cutInCount;
  const MasterComboEntity* row = MasterDataManager::Instance()->combo.Get(combo);
  const std::vector<SkillType> skills = row ? row->GetSkillList() : std::vector<SkillType>{};
  engine::Transform* parent = _cutInRoot ? _cutInRoot->transform() : transform();
  // The callback runs later, when the dialog may be gone; a Ref can be tested for that, a plain
  // this pointer cannot.
  engine::Ref<SkillGetDialog> self = this;
  SkillCutIn::Create(parent, skills, combo, [self] {
    if (!self) return;
    self->_comboList.erase(self->_comboList.begin());
    if (self->_comboList.empty()) {
      self->Finish();
    } else if (self->_cutInCount < MAX_CUT_IN) {
      self->PlayNextCutIn();
    } else {
      // With three combos the first two play, _cutInCount reaches MAX_CUT_IN (2) and the third is
      // logged and dropped, so the dialog still closes.
      engine::Log::Error("まだコンボある");
      self->Finish();
    }
  });
}

void SkillGetDialog::Finish() {
  CloseDialog();
  ComboTutorial::PlayIfFirst();
}

// Several paths end here; the flag lets OnClose() run once and also blocks later Decide() and
// re-draw calls.
void SkillGetDialog::CloseDialog() {
  if (_closed) return;
  _closed = true;
  OnClose();
}

void SkillGetDialog::SetVisible(bool visible) { gameObject()->SetActive(visible); }

void SkillGetDialog::OnClickUpdate() {
  if (_closed || _decided || !_onAdComplete) return;
  engine::Ref<SkillGetDialog> self = this;
  // Only a video watched to the end pays for new offers; any other end keeps this draw.
  Utils::ShowAD(
      [self](ShowResult result) {
        SkillGetDialog* dialog = self.get();
        // Checked again because the dialog may have been decided, closed or destroyed while the
        // video was showing.
        if (result != ShowResult::Finished || !dialog || dialog->_closed || dialog->_decided) return;
        // Copied out before closing, since the dialog and its members may not be usable after
        // CloseDialog().
        auto onAdComplete = dialog->_onAdComplete;
        dialog->CloseDialog();
        if (onAdComplete) onAdComplete();
      },
      false);
}

}  // namespace pomra
