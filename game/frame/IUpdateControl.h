#pragma once

namespace pomra {

// A gameplay object driven and paused by UpdateManager.
class IUpdateControl {
 public:
  virtual ~IUpdateControl() = default;
  virtual void RegistManager() = 0;
  virtual void UnRegistManager() = 0;
  virtual void OnPause() = 0;
  virtual void OnResume() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnFixedUpdate() = 0;
};

}  // namespace pomra
