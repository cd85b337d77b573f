#pragma once
// A tab's panel component that wants to know when its tab is shown or hidden.

namespace pomra {

class ITabGroupPanel {
 public:
  virtual ~ITabGroupPanel() = default;
  virtual void OnTabShow() = 0;
  virtual void OnTabHide() = 0;
};

}  // namespace pomra
