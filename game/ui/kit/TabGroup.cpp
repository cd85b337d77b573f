/*
 * Gives every tab its list position as index and routes both the initial choice and later clicks
 * through OnSelect, which updates tabs, panels and the outside callback.
 */
#include "game/ui/kit/TabGroup.h"

#include "game/ui/kit/ITabGroupPanel.h"

namespace pomra {

void TabGroup::Awake() {
  int initial = 0;
  engine::Ref<TabGroup> self(this);
  for (size_t i = 0; i < _tabs.size(); ++i) {
    Tab* tab = _tabs[i].get();
    if (!tab) continue;
    if (tab->IsOn()) initial = static_cast<int>(i);
    tab->Init(
        [self](int index) {
          if (TabGroup* group = self.get()) group->OnSelect(index);
        },
        static_cast<int>(i));
  }
  if (!_tabs.empty()) OnSelect(initial);
}

void TabGroup::OnSelect(int index) {
  for (size_t i = 0; i < _tabs.size(); ++i) {
    const bool selected = static_cast<int>(i) == index;
    engine::GameObject* panel = i < _tabPanels.size() ? _tabPanels[i].get() : nullptr;
    if (panel) {
      // A panel that is already inactive gets no hide call, so one switch does not notify every
      // hidden panel again. Both calls come before SetActive below, so OnTabShow can run on a
      // panel that is still inactive.
      if (auto* listener = panel->GetComponent<ITabGroupPanel>(); listener && (selected || panel->activeSelf())) {
        if (selected)
          listener->OnTabShow();
        else
          listener->OnTabHide();
      }
    }
    if (Tab* tab = _tabs[i].get()) tab->SetTabActive(selected);
    if (panel) panel->SetActive(selected);
  }
  // Stored before the callback, which can then read the new SelectedIndex.
  _selected = index;
  if (_callback) _callback(index);
}

}  // namespace pomra
