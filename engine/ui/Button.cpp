/*
 * Runs the onClick listeners on a pointer click, but only while interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& e) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
