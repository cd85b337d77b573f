/*
 * Links a button to its tab's index and switches between the two looks; the tab reports a click
 * but leaves turning itself on to `onSelect`.
 */
#include "game/ui/kit/Tab.h"

namespace pomra {

void Tab::Init(std::function<void(int)> onSelect, int index) {
  if (ButtonCommon* button = _button.get()) {
    engine::Ref<Tab> self(this);
    button->SetClickCallback([self, onSelect = std::move(onSelect), index] {
      if (Tab* tab = self.get(); tab && !tab->_isOn && onSelect) onSelect(index);
    });
  }
  // Brings both look objects in line with the serialized state.
  SetTabActive(_isOn);
}

void Tab::SetTabActive(bool active) {
  if (engine::GameObject* on = _active.get()) on->SetActive(active);
  if (engine::GameObject* off = _nonActive.get()) off->SetActive(!active);
  _isOn = active;
}

}  // namespace pomra
