#pragma once
// A pressable widget: onClick runs when a press is released over it while
// it is interactable.

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Button)
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  void OnDestroy() override { onClick.RemoveAllListeners(); }
};

}  // namespace engine::ui
