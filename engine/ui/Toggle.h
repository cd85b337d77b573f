#pragma once
// An on/off switch. Its `graphic` (a check mark) shows while on; toggles in
// one ToggleGroup are exclusive, and the group may forbid switching the last
// one off.

#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public UiBehaviour {
  ENGINE_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;
  void Serialize(Archive& ar) override { ar("allowSwitchOff", allowSwitchOff); }

  void Register(Toggle* t);
  void Unregister(Toggle* t);
  // Turns every other member off.
  void NotifyToggleOn(Toggle* t);
  bool AnyTogglesOn() const;

 private:
  std::vector<Ref<Toggle>> _toggles;
};

class Toggle : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Toggle)
 public:
  bool isOn = true;
  Ref<Graphic> checkGraphic;
  Ref<ToggleGroup> group;
  UiEvent<bool> onValueChanged;

  void Serialize(Archive& ar) override {
    Selectable::Serialize(ar);
    ar("isOn", isOn)("graphic", checkGraphic)("group", group);
  }

  // Sets the state; listeners hear about real changes unless `notify` is false.
  void set_isOn(bool on, bool notify = true);
  void OnPointerClick(PointerEventData& e) override;
  void set_group(ToggleGroup* g);
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { onValueChanged.RemoveAllListeners(); }

 private:
  void ShowCheck();
};

}  // namespace engine::ui
