#pragma once
// One tab of a TabGroup: a button and two looks, on and off.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"
#include "game/ui/kit/ButtonCommon.h"

namespace pomra {

class Tab : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(Tab)
 public:
  void Serialize(engine::Archive& ar) override {
    ar("_button", _button)("_active", _active)("_nonActive", _nonActive)("_isOn", _isOn);
  }

  // The button's click selects `index` through `onSelect`, unless this tab is on already.
  void Init(std::function<void(int)> onSelect, int index);
  void SetTabActive(bool active);
  bool IsOn() const { return _isOn; }

  engine::Ref<ButtonCommon> _button;
  engine::Ref<engine::GameObject> _active;     // shown while on
  engine::Ref<engine::GameObject> _nonActive;  // shown while off
  bool _isOn = false;
};

}  // namespace pomra
