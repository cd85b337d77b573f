#pragma once
// The one input gate of the UI: while locked, no ButtonCommon takes a click.
// Locks are counted, so overlapping fades and waits each release only their own.

#include <cstdint>

namespace pomra {

class UILock {
 public:
  static void Lock();
  static void UnLock();
  static void UnLockForce();
  static bool IsLock() { return _lockCount > 0; }
  static int32_t LockCount() { return _lockCount; }

 private:
  static inline int32_t _lockCount = 0;
};

}  // namespace pomra
