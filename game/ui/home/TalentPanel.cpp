/*
 * Runs the talent board's selection, scrolling and buying. A chip reports its selection through
 * the callback set in InitializeRuntime, which calls Select to fill the tips and the buy button,
 * then Centre to scroll. Buy acts on the chip held in _current and calls Select again to refresh
 * the display.
 */
#include "game/ui/home/TalentPanel.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/data/EscapedText.h"
#include "game/data/MasterTalent.h"

namespace pomra {

namespace {
void Show(engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* go = obj.get()) go->SetActive(on);
}
}  // namespace

void TalentPanel::Start() {
  // Runs once, whether the engine or InitializeRuntime calls first, so chips are not initialised
  // twice.
  if (_chipsInitialized) return;
  _chipsInitialized = true;
  for (auto& ref : _chipList)
    if (TalentPanelChip* chip = ref.get()) chip->Init();
}

void TalentPanel::InitializeRuntime() {
  Start();  // the home screen may start before the board has
  for (auto& ref : _chipList) {
    if (TalentPanelChip* chip = ref.get()) {
      chip->SetOnSelect([this](TalentPanelChip* selected) {
        Select(selected);
        Centre(selected);
      });
    }
  }
  Show(_tipsBase, false);
  if (ButtonCommon* button = _getButton.get()) button->gameObject()->SetActive(false);
  Show(_empty, true);
  Show(_getEffect, false);
}

void TalentPanel::Select(TalentPanelChip* chip) {
  // The old frame goes off before the new one comes on, so selecting the same chip again leaves
  // its frame lit.
  if (TalentPanelChip* previous = _current.get()) {
    if (engine::GameObject* frame = previous->_select.get()) frame->SetActive(false);
  }
  _current = chip;
  if (!chip) return;
  if (engine::GameObject* frame = chip->_select.get()) frame->SetActive(true);
  Show(_tipsBase, true);
  const MasterTalentEntity* row = chip->Master();
  if (engine::ui::Text* name = _talentName.get()) name->set_text(row ? row->name : "");
  if (engine::ui::Text* desc = _talentDesc.get()) desc->set_text(row ? UnescapeLineBreaks(row->description) : "");
  Show(_empty, false);

  ButtonCommon* button = _getButton.get();
  if (!button) return;
  button->gameObject()->SetActive(true);
  // Drops the Buy callback of the previous selection; it is set again below only if this chip can
  // be bought.
  button->SetClickCallback(nullptr);
  if (engine::ui::Text* label = _getButtonText.get()) label->set_text(chip->GetButtonLabel());
  const bool canGet = chip->CanGet();
  button->SetInteractableWithColor(canGet, false, false);
  if (canGet) button->SetClickCallback([this] { Buy(); });
}

void TalentPanel::Centre(TalentPanelChip* chip) {
  // Stops an earlier scroll even if the checks below return, so two tweens never pull the content
  // at once.
  if (_tween.IsActive()) _tween.Kill();
  engine::ui::ScrollRect* scroll = _scrollRect.get();
  engine::GameObject* centre = _center.get();
  if (!scroll || !centre || !chip) return;
  engine::ui::RectTransform* content = scroll->content.get();
  auto* chipRect = chip->gameObject()->GetComponent<engine::ui::RectTransform>();
  auto* centreRect = centre->GetComponent<engine::ui::RectTransform>();
  if (!content || !chipRect || !centreRect) return;
  // At a scale of 0.85 the board stays put; at 0.95 it scrolls.
  if (content->gameObject()->transform()->localScale().x < ZOOMED_OUT_SCALE) return;
  // Moving the content by this difference carries the chip onto the marker. With the marker at (0,
  // 0), the chip at (120, -40) and the content at (10, 0), the content ends at (-110, 40).
  const engine::Vector2 delta = centreRect->canvasBounds().center() - chipRect->canvasBounds().center();
  const engine::Vector2 end = content->anchoredPosition + delta;
  // Leftover scroll speed would otherwise work against the tween.
  scroll->StopMovement();
  _tween = engine::Tweens::To([content] { return content->anchoredPosition; },
                              [content](engine::Vector2 p) { content->anchoredPosition = p; }, end, CENTRE_SECONDS)
               .SetTarget(this);
}

void TalentPanel::Buy() {
  TalentPanelChip* chip = _current.get();
  // Checked again at the tap, since the button's state dates from the last Select.
  if (!chip || !chip->CanGet()) return;
  chip->GetTalent();
  Select(chip);  // the button now reads as bought
  if (engine::GameObject* effect = _getEffect.get()) {
    if (auto* effectRect = effect->GetComponent<engine::ui::RectTransform>()) {
      if (auto* chipRect = chip->gameObject()->GetComponent<engine::ui::RectTransform>()) {
        // Both live under the board's content, so the chip's place is the effect's.
        effectRect->anchoredPosition = chipRect->anchoredPosition;
      }
    }
    // Switching off first makes the next call a real activation even when the effect of an earlier
    // purchase is still on.
    effect->SetActive(false);
    effect->SetActive(true);
  }
}

// Set anew every frame, so dragging returns as soon as fewer than two fingers remain.
void TalentPanel::Update() {
  // Two fingers pinch the board; they must not drag it at the same time.
  if (engine::ui::ScrollRect* scroll = _scrollRect.get()) scroll->set_enabled(engine::Input::touchCount() < 2);
}

// An effect left active would reappear when the board is shown again.
void TalentPanel::OnDisable() { Show(_getEffect, false); }

void TalentPanel::OnDestroy() {
  // The tween's functions hold a plain pointer to the content, so it must not outlive the board.
  if (_tween.IsActive()) _tween.Kill();
}

}  // namespace pomra
