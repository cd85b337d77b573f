#pragma once
// Tabs with one panel each: selecting a tab turns it on, shows its panel and
// hides the others, telling panels that care (ITabGroupPanel).

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"
#include "game/ui/kit/Tab.h"

namespace pomra {

class TabGroup : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(TabGroup)
 public:
  void Serialize(engine::Archive& ar) override { ar("_tabs", _tabs)("_tabPanels", _tabPanels); }

  // Initialises the tabs and selects the last one that starts on (the first when none does).
  void Awake() override;

  void OnSelect(int index);
  void SetCallback(std::function<void(int)> callback) { _callback = std::move(callback); }
  int SelectedIndex() const { return _selected; }

  std::vector<engine::Ref<Tab>> _tabs;
  std::vector<engine::Ref<engine::GameObject>> _tabPanels;  // one per tab, same order

 private:
  std::function<void(int)> _callback;
  int _selected = -1;
};

}  // namespace pomra
