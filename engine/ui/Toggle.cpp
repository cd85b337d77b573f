/*
 * Switches toggles on and off and keeps those of one group exclusive. Clicks and the group both go
 * through set_isOn, which updates the check graphic, has the group switch the others off and then
 * calls the listeners. A toggle joins its group's list in OnEnable, Start or set_group and leaves
 * it in OnDisable.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

void ToggleGroup::Register(Toggle* t) {
  if (std::find(_toggles.begin(), _toggles.end(), Ref<Toggle>(t)) == _toggles.end()) _toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

// The set_isOn(false) calls do not come back here, as only switching on notifies the group.
void ToggleGroup::NotifyToggleOn(Toggle* on) {
  for (auto& r : _toggles)
    if (Toggle* t = r.get(); t && t != on && t->isOn) t->set_isOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& r) { return r && r->isOn; });
}

void Toggle::set_isOn(bool on, bool notify) {
  // isOn is public and may have been written directly, so the check is refreshed even without a
  // change.
  if (isOn == on) return ShowCheck();
  isOn = on;
  ShowCheck();
  // The others go off, and their listeners hear of it, before this toggle's own listeners are
  // called.
  if (on)
    if (ToggleGroup* g = group.get(); g && isActiveAndEnabled()) g->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!IsInteractable()) return;
  ToggleGroup* g = group.get();
  // In a group that must keep one on, the one that is on stays on.
  if (isOn && g && !g->allowSwitchOff) return;
  set_isOn(!isOn);
}

void Toggle::set_group(ToggleGroup* g) {
  if (ToggleGroup* old = group.get(); old && old != g) old->Unregister(this);
  group = g;
  if (g && isActiveAndEnabled()) {
    g->Register(this);
    if (isOn) g->NotifyToggleOn(this);
  }
}

// Documents and code may set `group` after the toggle woke up.
void Toggle::Start() {
  if (ToggleGroup* g = group.get()) g->Register(this);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group.get()) {
    g->Register(this);
    if (isOn) g->NotifyToggleOn(this);
  }
  ShowCheck();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group.get()) g->Unregister(this);
}

void Toggle::ShowCheck() {
  if (Graphic* g = checkGraphic.get()) g->set_enabled(isOn);
}

}  // namespace engine::ui
