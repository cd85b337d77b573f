/*
 * Keeps the press and hover state of a widget and shows it as a tint. The tint is set when
 * something happens, such as a press, release or enabling, and is not polled.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject()->GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  _pressed = true;
  _pressStart = Time::unscaledTime();
  ApplyTint();
}

// Not gated on IsInteractable, so a widget switched off during a press still lets go.
void Selectable::OnPointerUp(PointerEventData& e) {
  _pressed = false;
  ApplyTint();
}

void Selectable::OnDisable() {
  _pressed = false;
  _hovered = false;
}

void Selectable::ApplyTint() {
  if (transition != SelectableTransition::ColorTint) return;
  Graphic* g = graphic();
  if (!g) return;
  // The disabled colour wins over the pressed one.
  g->set_tint(!IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor);
}

}  // namespace engine::ui
